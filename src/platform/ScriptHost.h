#pragma once

#include <memory>
#include <optional>

#include <QString>

// A script that compiled; it can be run any number of times.
class CompiledScript
{
public:
    virtual ~CompiledScript() = default;
    // Runs the script and returns the text of its answer, or none when the run
    // gives no answer (or an answer that is not text).
    virtual std::optional<QString> run() = 0;
    // How late the desktop told what the last run read: the seconds before
    // the run since which a browser's window has shown the page the run
    // answered with (or found none in), when the browser did not answer as
    // that window's title changed. 0 when it answered in time.
    virtual double lateBy() const { return 0.0; }
};

// Turns script texts into runnable scripts. Used from the sampler's worker thread only.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    // Compiles a script text; null when the text does not compile.
    virtual std::shared_ptr<CompiledScript> compile(const QString &source) = 0;
};
