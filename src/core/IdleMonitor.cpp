/*
 * Forwards each idle query to the InputIdle it holds by reference.
 */
#include "core/IdleMonitor.h"

#include "platform/InputIdle.h"

IdleMonitor::IdleMonitor(const InputIdle &input) : m_input(input) { }

double IdleMonitor::secondsSinceLastInput() const
{
    return m_input.secondsSinceLastInput();
}
