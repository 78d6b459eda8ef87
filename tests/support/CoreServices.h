#pragma once

#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "support/ScratchDatabase.h"

// The long-lived services most views read, on a scratch database and a clock
// that stands still: a view test's fixture derives from it and adds the view.
struct CoreServices
{
    explicit CoreServices(double now = TestClock().now()) : clock(now) { }

    TestClock clock;
    ScratchDatabase database {clock};
    CategoryEngine engine;
    SessionManager sessionManager {database.db(), engine, clock};
    FakePreferences preferences;
    FakeSoundPlayer sounds;
    PomodoroTimer timer {clock, preferences, sounds};
};
