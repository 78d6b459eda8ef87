#include "platform/ScriptInterpreter.h"

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// A term of an expression: a text literal, a variable, or a reference read
// from the innermost object being told (`URL of current tab of front window`
// is the segments {"URL", "current tab", "front window"}).
struct Literal
{
    QString text;
};
struct Variable
{
    QString name;
};
struct Reference
{
    QStringList segments;
};
using Term = std::variant<Literal, Variable, Reference>;
using Expression = std::vector<Term>;

struct Statement;
using Block = std::vector<Statement>;

struct Statement
{
    enum class Kind
    {
        TellApplication,
        TellObject,
        Try,
        Set,
        Return
    };
    Kind kind;
    QString name; // application or variable
    Reference target; // TellObject
    Expression value; // Set, Return
    Block body; // Tell*, Try
    Block handler; // Try: the "on error" block
};

const QSet<QString> &properties()
{
    static const QSet<QString> names {QStringLiteral("URL"), QStringLiteral("name"), QStringLiteral("title")};
    return names;
}

const QSet<QString> &windowElements()
{
    static const QSet<QString> names {QStringLiteral("front window"), QStringLiteral("first window")};
    return names;
}

const QSet<QString> &tabElements()
{
    static const QSet<QString> names {QStringLiteral("current tab"), QStringLiteral("active tab")};
    return names;
}

bool isElement(const QString &segment)
{
    return windowElements().contains(segment) || tabElements().contains(segment);
}

struct CompileError
{
};

class Parser
{
public:
    explicit Parser(const QString &source) : m_lines(source.split(QLatin1Char('\n'))) { }

    Block parseScript()
    {
        Block block = parseBlock(0, {});
        if (m_pos != m_lines.size())
            throw CompileError {};
        return block;
    }

private:
    // Parses statements until one of the terminators (not consumed) or the end.
    Block parseBlock(int tellDepth, const QStringList &terminators)
    {
        Block block;
        while (m_pos < m_lines.size()) {
            const QString line = m_lines.at(m_pos).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1String("--"))) {
                ++m_pos;
                continue;
            }
            if (terminators.contains(line))
                return block;
            ++m_pos;
            block.push_back(parseStatement(line, tellDepth));
        }
        if (!terminators.isEmpty())
            throw CompileError {};
        return block;
    }

    void expect(const QString &terminator)
    {
        if (m_pos >= m_lines.size() || m_lines.at(m_pos).trimmed() != terminator)
            throw CompileError {};
        ++m_pos;
    }

    Statement parseStatement(const QString &line, int tellDepth)
    {
        static const QRegularExpression setPattern(QStringLiteral("^set ([A-Za-z_][A-Za-z0-9_]*) to (.+)$"));
        static const QString tellApplication = QStringLiteral("tell application ");
        const QString endTell = QStringLiteral("end tell");

        if (line.startsWith(tellApplication)) {
            Statement s {Statement::Kind::TellApplication, {}, {}, {}, {}, {}};
            const Expression name = parseExpression(line.mid(tellApplication.size()));
            if (name.size() != 1 || !std::holds_alternative<Literal>(name.front()))
                throw CompileError {};
            s.name = std::get<Literal>(name.front()).text;
            s.body = parseBlock(tellDepth + 1, {endTell});
            expect(endTell);
            return s;
        }
        if (line.startsWith(QLatin1String("tell "))) {
            if (tellDepth == 0)
                throw CompileError {};
            Statement s {Statement::Kind::TellObject, {}, {}, {}, {}, {}};
            s.target = parseReference(line.mid(5).trimmed());
            if (!isElement(s.target.segments.front()))
                throw CompileError {};
            s.body = parseBlock(tellDepth + 1, {endTell});
            expect(endTell);
            return s;
        }
        if (line == QLatin1String("try")) {
            Statement s {Statement::Kind::Try, {}, {}, {}, {}, {}};
            const QString onError = QStringLiteral("on error");
            const QString endTry = QStringLiteral("end try");
            s.body = parseBlock(tellDepth, {onError, endTry});
            if (m_lines.at(m_pos).trimmed() == onError) {
                ++m_pos;
                s.handler = parseBlock(tellDepth, {endTry});
            }
            expect(endTry);
            return s;
        }
        if (const auto match = setPattern.match(line); match.hasMatch()) {
            Statement s {Statement::Kind::Set, match.captured(1), {}, {}, {}, {}};
            s.value = parseExpression(match.captured(2), tellDepth);
            m_variables.insert(s.name);
            return s;
        }
        if (line.startsWith(QLatin1String("return "))) {
            Statement s {Statement::Kind::Return, {}, {}, {}, {}, {}};
            s.value = parseExpression(line.mid(7), tellDepth);
            return s;
        }
        throw CompileError {};
    }

    // A reference: segments joined by " of ", a property first or none, then elements.
    Reference parseReference(const QString &text) const
    {
        Reference ref {text.split(QStringLiteral(" of "))};
        for (qsizetype i = 0; i < ref.segments.size(); ++i) {
            const QString &segment = ref.segments.at(i);
            if (!isElement(segment) && !(i == 0 && properties().contains(segment)))
                throw CompileError {};
        }
        return ref;
    }

    Expression parseExpression(const QString &text, int tellDepth = 0) const
    {
        Expression expression;
        qsizetype i = 0;
        const qsizetype n = text.size();
        auto skipSpaces = [&] {
            while (i < n && text.at(i) == QLatin1Char(' '))
                ++i;
        };
        while (true) {
            skipSpaces();
            if (i >= n)
                throw CompileError {};
            if (text.at(i) == QLatin1Char('"')) {
                QString literal;
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = text.at(i++);
                    if (c == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    if (c == QLatin1Char('\\')) {
                        if (i >= n)
                            throw CompileError {};
                        const QChar e = text.at(i++);
                        if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                            literal += e;
                        else if (e == QLatin1Char('n'))
                            literal += QLatin1Char('\n');
                        else if (e == QLatin1Char('t'))
                            literal += QLatin1Char('\t');
                        else if (e == QLatin1Char('r'))
                            literal += QLatin1Char('\r');
                        else
                            throw CompileError {};
                        continue;
                    }
                    literal += c;
                }
                if (!closed)
                    throw CompileError {};
                expression.push_back(Literal {literal});
            } else {
                qsizetype end = text.indexOf(QLatin1Char('&'), i);
                if (end < 0)
                    end = n;
                const QString word = text.mid(i, end - i).trimmed();
                i = end;
                if (word.isEmpty())
                    throw CompileError {};
                if (m_variables.contains(word)) {
                    expression.push_back(Variable {word});
                } else {
                    // References only make sense inside a tell block.
                    if (tellDepth == 0)
                        throw CompileError {};
                    expression.push_back(parseReference(word));
                }
            }
            skipSpaces();
            if (i >= n)
                return expression;
            if (text.at(i) != QLatin1Char('&'))
                throw CompileError {};
            ++i;
        }
    }

    QStringList m_lines;
    qsizetype m_pos = 0;
    QSet<QString> m_variables;
};

// A statement failed the way a script can catch (an application without
// windows); `on error` takes over.
struct ScriptError
{
};
// The desktop has no source for what was asked: the run gives no answer.
struct NoSource
{
};
struct Returned
{
    std::optional<QString> answer;
};

struct Object
{
    enum class Kind
    {
        Application,
        Window,
        Tab
    } kind;
    QString application;
    QString windowName;
};

using Value = std::variant<QString, Object>;

class Run
{
public:
    explicit Run(const ScriptEnvironment &environment) : m_environment(environment) { }

    std::optional<QString> execute(const Block &script)
    {
        try {
            runBlock(script, std::nullopt);
        } catch (const Returned &r) {
            return r.answer;
        } catch (const ScriptError &) {
        } catch (const NoSource &) {
        }
        return std::nullopt;
    }

    // How late the desktop told the pages this run read.
    double lateBy() const { return m_lateBy; }

private:
    void runBlock(const Block &block, const std::optional<Object> &target)
    {
        for (const Statement &s : block) {
            switch (s.kind) {
            case Statement::Kind::TellApplication:
                runBlock(s.body, Object {Object::Kind::Application, s.name, {}});
                break;
            case Statement::Kind::TellObject: {
                const Value object = resolve(s.target.segments, target);
                if (!std::holds_alternative<Object>(object))
                    throw ScriptError {};
                runBlock(s.body, std::get<Object>(object));
                break;
            }
            case Statement::Kind::Try:
                try {
                    runBlock(s.body, target);
                } catch (const ScriptError &) {
                    runBlock(s.handler, target);
                }
                break;
            case Statement::Kind::Set:
                m_variables.insert(s.name, evaluate(s.value, target));
                break;
            case Statement::Kind::Return: {
                const Value value = evaluate(s.value, target);
                if (const auto *text = std::get_if<QString>(&value))
                    throw Returned {*text};
                throw Returned {std::nullopt};
            }
            }
        }
    }

    Value evaluate(const Expression &expression, const std::optional<Object> &target)
    {
        std::optional<Value> result;
        for (const Term &term : expression) {
            Value value;
            if (const auto *literal = std::get_if<Literal>(&term))
                value = literal->text;
            else if (const auto *variable = std::get_if<Variable>(&term))
                value = m_variables.value(variable->name);
            else
                value = resolve(std::get<Reference>(term).segments, target);
            if (!result) {
                result = value;
                continue;
            }
            const auto *left = std::get_if<QString>(&*result);
            const auto *right = std::get_if<QString>(&value);
            if (!left || !right)
                throw ScriptError {};
            result = *left + *right;
        }
        return *result;
    }

    Value resolve(const QStringList &segments, const std::optional<Object> &target)
    {
        if (!target)
            throw ScriptError {};
        Object object = *target;
        for (qsizetype i = segments.size() - 1; i >= 0; --i) {
            const QString &segment = segments.at(i);
            if (windowElements().contains(segment)) {
                if (object.kind != Object::Kind::Application)
                    throw ScriptError {};
                const std::optional<QString> name = m_environment.frontWindowName(object.application);
                if (!name)
                    throw ScriptError {};
                object = Object {Object::Kind::Window, object.application, *name};
            } else if (tabElements().contains(segment)) {
                if (object.kind != Object::Kind::Window)
                    throw ScriptError {};
                object = Object {Object::Kind::Tab, object.application, {}};
            } else {
                // A property: the first segment.
                if (object.kind == Object::Kind::Tab)
                    return tabProperty(object.application, segment);
                if (object.kind == Object::Kind::Window && segment == QLatin1String("name"))
                    return object.windowName;
                if (object.kind == Object::Kind::Application && segment == QLatin1String("name"))
                    return object.application;
                throw ScriptError {};
            }
        }
        return object;
    }

    // A script reads the URL and the title in two statements; both come
    // from one reading of the page.
    QString tabProperty(const QString &application, const QString &property)
    {
        auto it = m_tabs.find(application);
        if (it == m_tabs.end()) {
            it = m_tabs.insert(application, m_environment.activeTab(application));
            m_lateBy = std::max(m_lateBy, m_environment.lastTabLateBy());
        }
        if (!*it)
            throw NoSource {};
        return property == QLatin1String("URL") ? (*it)->url : (*it)->title;
    }

    const ScriptEnvironment &m_environment;
    QHash<QString, Value> m_variables;
    double m_lateBy = 0.0;
    QHash<QString, std::optional<BrowserPage>> m_tabs;
};

class InterpretedScript final : public CompiledScript
{
public:
    InterpretedScript(Block script, const ScriptEnvironment &environment)
        : m_script(std::move(script)), m_environment(environment)
    {
    }

    std::optional<QString> run() override
    {
        Run run(m_environment);
        const std::optional<QString> answer = run.execute(m_script);
        m_lateBy = run.lateBy();
        return answer;
    }
    double lateBy() const override { return m_lateBy; }

private:
    Block m_script;
    const ScriptEnvironment &m_environment;
    double m_lateBy = 0.0;
};

} // namespace

InterpretingScriptHost::InterpretingScriptHost(const ScriptEnvironment &environment) : m_environment(environment) { }

std::shared_ptr<CompiledScript> InterpretingScriptHost::compile(const QString &source)
{
    try {
        return std::make_shared<InterpretedScript>(Parser(source).parseScript(), m_environment);
    } catch (const CompileError &) {
        return nullptr;
    }
}
