/*
 * Tests the category and learned-rule operations of Database on a fresh ScratchDatabase. The
 * helpers read one number from any SQL, find a category by id through fetchCategories, and build a
 * new category or a minimal record in a given category. The tests check the 21 seeded categories
 * and how odd stored values read back. They also check that a learned rule is replaced in place by
 * type and key, which fields insert and update keep, and that names are unique. Finally they check
 * that deleteCategory moves records to 21, drops the category's rules and parent links, and
 * changes nothing when any step fails.
 */
#include "data/Database.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"

#include <sqlite3.h>

namespace {

qint64 count(Database &db, const QString &sql)
{
    // Gives the first column of the first row, or -1 when the statement yields no row.
    return db.query<qint64>(
        sql, nullptr, [](sqlite3_stmt *s) { return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1; },
        qint64(-2));
}

std::optional<Category> categoryWithID(Database &db, qint64 id)
{
    for (const Category &c : db.fetchCategories())
        if (c.id == id)
            return c;
    return std::nullopt;
}

// The id and isSystem given here are not what gets stored: insertAndUpdateCategory shows a new id
// above 21 and isSystem false.
Category newCategory(const QString &name, int sortOrder = 50)
{
    return Category {0, name, QStringLiteral("#123456"), QStringLiteral("\U0001F9EA"),
        Category::Productivity::productive, std::nullopt, true, sortOrder};
}

// Only app, category and a start of 1000; no end or duration.
ActivityRecord recordIn(qint64 category)
{
    ActivityRecord r;
    r.appName = QStringLiteral("Editor");
    r.categoryID = category;
    r.startTime = 1000;
    return r;
}

} // namespace

class TestCategoryStore : public QObject
{
    Q_OBJECT
private slots:
    // A fresh file holds exactly the 21 seeded categories in seed order, with sort orders 1 to 21,
    // all marked system and none with a parent.
    void freshFileListsTheDefaultsInOrder()
    {
        ScratchDatabase s;
        const QList<Category> categories = s->fetchCategories();
        QCOMPARE(categories.size(), 21);
        for (int i = 0; i < 21; ++i) {
            const Category &c = categories.at(i);
            const Category &seed = Category::seeded().at(i);
            QCOMPARE(c.id, seed.id);
            QCOMPARE(c.name, seed.name);
            QCOMPARE(c.colorHex, seed.colorHex);
            QCOMPARE(c.icon, seed.icon);
            QCOMPARE(c.productivity, seed.productivity);
            QVERIFY(c.isSystem && !c.parentID);
            QCOMPARE(c.sortOrder, i + 1);
        }
    }

    // Productivity 5 is outside the known values and reads as neutral; is_system 2 reads as false,
    // since flags count as true only for 1.
    void oddProductivityReadsNeutral()
    {
        ScratchDatabase s;
        s->exec("UPDATE categories SET productivity=5, is_system=2 WHERE id=1");
        const Category c = categoryWithID(s.db(), 1).value();
        QCOMPARE(c.productivity, Category::Productivity::neutral);
        QVERIFY(!c.isSystem);
    }

    // Saving the same type and key again replaces its category in the same row, and the same key
    // under another type is a separate rule. The rule of category 999 is skipped without an error,
    // so three rules remain.
    void savingARuleAgainKeepsItsRow()
    {
        ScratchDatabase s;
        s->saveLearnedRule("domain", "github.com", 1);
        const qint64 rowID = count(s.db(), "SELECT id FROM learned_rules");
        s->saveLearnedRule("domain", "github.com", 8);
        s->saveLearnedRule("title", "github.com", 3);
        s->saveLearnedRule("url", "https://x.test/?q='a' \"b\"; --", 2);
        s->saveLearnedRule("app_name", "Nowhere", 999); // no such category: not stored
        QCOMPARE(count(s.db(), "SELECT COUNT(*) FROM learned_rules"), 3);
        QCOMPARE(count(s.db(), "SELECT id FROM learned_rules WHERE rule_type='domain'"), rowID);

        QMap<QString, qint64> rules;
        for (const LearnedRule &r : s->fetchLearnedRules())
            rules.insert(r.ruleType + "|" + r.ruleKey, r.categoryID);
        QCOMPARE(rules,
            (QMap<QString, qint64> {
                {"domain|github.com", 8}, {"title|github.com", 3}, {"url|https://x.test/?q='a' \"b\"; --", 2}}));
    }

    void insertAndUpdateCategory()
    {
        ScratchDatabase s;
        s->insertCategory(newCategory("Kid's \"Homework\"", 30));
        const Category added = s->fetchCategories().last();
        QVERIFY(added.id > 21);
        QCOMPARE(added.name, QStringLiteral("Kid's \"Homework\""));
        QCOMPARE(added.icon, QStringLiteral("\U0001F9EA"));
        QVERIFY(!added.isSystem);
        QCOMPARE(added.sortOrder, 30);

        // updateCategory writes name, colour, icon and productivity but leaves sortOrder, isSystem
        // and parentID as stored, so sortOrder stays 30 and the record stays non-system with no
        // parent.
        Category changed = added;
        changed.name = "Homework";
        changed.colorHex = "#654321";
        changed.icon = "\u270F\uFE0F";
        changed.productivity = Category::Productivity::unproductive;
        changed.sortOrder = 1;
        changed.isSystem = true;
        changed.parentID = 1;
        s->updateCategory(changed);
        const Category back = categoryWithID(s.db(), added.id).value();
        QCOMPARE(back.name, changed.name);
        QCOMPARE(back.colorHex, changed.colorHex);
        QCOMPARE(back.icon, changed.icon);
        QCOMPARE(back.productivity, changed.productivity);
        QCOMPARE(back.sortOrder, 30);
        QVERIFY(!back.isSystem && !back.parentID);

        Category missing = changed;
        missing.id = 12345;
        missing.name = "Ghost";
        s->updateCategory(missing); // no row: no error
    }

    void duplicateNamesAreRefused_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("insert") << false;
        QTest::newRow("update") << true;
    }
    // Coding is already taken by one category, so both a new category and a renamed category 2 are
    // refused by the unique name, and exactly one Coding remains.
    void duplicateNamesAreRefused()
    {
        QFETCH(bool, update);
        ScratchDatabase s;
        try {
            if (update) {
                Category c = categoryWithID(s.db(), 2).value();
                c.name = "Coding";
                s->updateCategory(c);
            } else {
                s->insertCategory(newCategory("Coding"));
            }
            QFAIL("a second category named Coding");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::execFailed);
            QCOMPARE(e.message(), QStringLiteral("UNIQUE constraint failed: categories.name"));
        }
        QCOMPARE(count(s.db(), "SELECT COUNT(*) FROM categories WHERE name='Coding'"), 1);
    }

    void deletingLeavesNoTraceAndKeepsTheRecords()
    {
        ScratchDatabase s;
        s->insertCategory(newCategory("Side project"));
        const qint64 id = s->fetchCategories().last().id;
        Category child = newCategory("Side project docs");
        child.parentID = id;
        s->insertCategory(child);
        const qint64 a = s->insertActivity(recordIn(id));
        const qint64 b = s->insertActivity(recordIn(id));
        const qint64 other = s->insertActivity(recordIn(1));
        s->saveLearnedRule("domain", "side.test", id);
        s->saveLearnedRule("domain", "code.test", 1);

        // Deleting moves the category's records to 21, removes its learned rules and clears the
        // parent of its child category, while records and rules of other categories stay as they
        // were.
        s->deleteCategory(id);
        QVERIFY(!categoryWithID(s.db(), id));
        QCOMPARE(s->fetchActivity(a)->categoryID, std::optional<qint64>(21));
        QCOMPARE(s->fetchActivity(b)->categoryID, std::optional<qint64>(21));
        QCOMPARE(s->fetchActivity(other)->categoryID, std::optional<qint64>(1));
        QCOMPARE(s->fetchLearnedRules().size(), 1);
        QCOMPARE(s->fetchLearnedRules().first().ruleKey, QStringLiteral("code.test"));
        QCOMPARE(s->fetchCategories().last().name, QStringLiteral("Side project docs"));
        QVERIFY(!s->fetchCategories().last().parentID);
    }

    void failingDeleteChangesNothing()
    {
        ScratchDatabase s;
        const qint64 a = s->insertActivity(recordIn(6));
        s->saveLearnedRule("app_name", "Chat", 6);
        // A reference the delete does not clear up makes its last statement fail.
        s->exec("INSERT INTO activities (app_name, start_time) VALUES ('x', 1)");
        s->exec("INSERT INTO approval_queue (activity_id, suggested_category_id) VALUES (last_insert_rowid(), 6)");
        try {
            // The checks after the catch show every step of the failed delete undone: the
            // category, the record's category and the rule are all still in place.
            s->deleteCategory(6);
            QFAIL("deleted a category that is still referenced");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::execFailed);
            QCOMPARE(e.message(), QStringLiteral("FOREIGN KEY constraint failed"));
        }
        QVERIFY(categoryWithID(s.db(), 6));
        QCOMPARE(s->fetchActivity(a)->categoryID, std::optional<qint64>(6));
        QCOMPARE(s->fetchLearnedRules().size(), 1);
        // The connection is usable afterwards, outside any transaction.
        s->insertCategory(newCategory("After"));
        QCOMPARE(count(s.db(), "SELECT COUNT(*) FROM categories"), 22);
    }

    void deletesThatChangeNothing_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("Other") << qint64(21);
        QTest::newRow("no such id") << qint64(4242);
    }
    // Deleting 21 itself changes nothing, keeping its records' category, and deleting an id that
    // does not exist raises no error.
    void deletesThatChangeNothing()
    {
        QFETCH(qint64, id);
        ScratchDatabase s;
        const qint64 a = s->insertActivity(recordIn(21));
        s->deleteCategory(id);
        QCOMPARE(s->fetchCategories().size(), 21);
        QCOMPARE(s->fetchActivity(a)->categoryID, std::optional<qint64>(21));
    }
};

TIDEWATCH_TEST_MAIN(TestCategoryStore)
#include "tst_categorystore.moc"
