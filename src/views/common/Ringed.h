#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "views/common/FocusRing.h"

// The ring's bookkeeping for a control class `Base`: Tab and the keys show
// the ring, a click hides it. The control's paintEvent asks isRingShown()
// and draws the ring last.
template <class Base> class Ringed : public Base
{
public:
    using Base::Base;

    bool isRingShown() const { return m_ring.isShown() && this->hasFocus(); }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        m_ring.focusIn(event->reason());
        Base::focusInEvent(event);
        this->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        m_ring.focusOut();
        Base::focusOutEvent(event);
        this->update();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_ring.setFromKeyboard(false);
        Base::mousePressEvent(event);
        this->update();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        m_ring.setFromKeyboard(true);
        this->update();
        Base::keyPressEvent(event);
    }

private:
    FocusRing m_ring;
};
