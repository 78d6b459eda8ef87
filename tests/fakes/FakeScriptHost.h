/*
 * Hands out compiled scripts whose run answers the test sets per source text, and counts compile
 * and run calls per source. Every hash is guarded by one mutex, which each Script also takes
 * through its host, so the counts stay consistent across threads. A Script holds a reference to
 * its host and must not outlive it.
 */
#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>

#include "platform/ScriptHost.h"

// Scripts whose answers the test sets per script text. Counts compilations and runs.
class FakeScriptHost final : public ScriptHost
{
public:
    std::shared_ptr<CompiledScript> compile(const QString &source) override
    {
        QMutexLocker lock(&m_mutex);
        // Counted before the uncompilable check, so a refused source still adds to compiles().
        ++m_compiles[source];
        if (m_uncompilable.contains(source))
            return nullptr;
        return std::make_shared<Script>(*this, source);
    }

    // An absent answer makes the run give none.
    void setAnswer(const QString &source, const std::optional<QString> &answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.insert(source, answer);
    }
    void setCompiles(const QString &source, bool compiles)
    {
        QMutexLocker lock(&m_mutex);
        if (compiles)
            m_uncompilable.remove(source);
        else
            m_uncompilable.insert(source);
    }
    int compiles(const QString &source) const
    {
        QMutexLocker lock(&m_mutex);
        // Zero for a source never compiled.
        return m_compiles.value(source);
    }
    int runs(const QString &source) const
    {
        QMutexLocker lock(&m_mutex);
        return m_runs.value(source);
    }

private:
    class Script final : public CompiledScript
    {
    public:
        Script(FakeScriptHost &host, QString source) : m_host(host), m_source(std::move(source)) { }
        std::optional<QString> run() override
        {
            QMutexLocker lock(&m_host.m_mutex);
            ++m_host.m_runs[m_source];
            // An unset source yields a default optional, so it answers nothing just as an explicit
            // nullopt does.
            return m_host.m_answers.value(m_source);
        }

    private:
        FakeScriptHost &m_host;
        QString m_source;
    };

    mutable QMutex m_mutex;
    QHash<QString, std::optional<QString>> m_answers;
    QSet<QString> m_uncompilable;
    QHash<QString, int> m_compiles;
    QHash<QString, int> m_runs;
};
