#pragma once

// The dashboard on the keyboard tests' day (KeyboardSupport), shown as an
// active window once its categories are read.
#include <QSignalSpy>
#include <QThreadPool>

#include "support/CoreServices.h"
#include "support/KeyboardSupport.h"
#include "views/dashboard/DashboardView.h"

struct ShownDashboard : CoreServices
{
    ShownDashboard() : CoreServices(KeyboardSupport::at(15)) { }
    DashboardView view {database.db(), sessionManager, timer, clock};

    ~ShownDashboard()
    {
        view.close();
        QThreadPool::globalInstance()->waitForDone();
    }
    void show()
    {
        QSignalSpy loaded(&view, &DashboardView::categoriesLoaded);
        KeyboardSupport::showActive(view, {1100, 740});
        QVERIFY(loaded.count() == 1 || loaded.wait(5000));
    }
};
