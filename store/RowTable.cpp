#include "store/RowTable.h"

#include "store/AlarmStore.h"
#include "store/SqliteRunner.h"
#include "store/Statements.h"

#include "schedule/Expiry.h"

#include "engine/platform/Log.h"

namespace store {

namespace {
constexpr std::size_t textFields = RowTexts::fieldCount;
constexpr std::size_t onoffField = 20;
}

int RowTable::load(const std::string& databasePath)
{
    const int count = read(databasePath, statements::loadList.text);
    m_complete = true;
    return count;
}

int RowTable::loadPart(const std::string& databasePath, int count)
{
    if (m_complete)
        return 0;
    if (m_lastRowidToRead < 0)
        m_lastRowidToRead = selectLastRowid(databasePath, 0);
    // The list query over a stretch of rowids, which SQLite walks in rowid order from the first.
    const std::string after = m_count > 0 ? "rowid > " + std::to_string(m_lastReadRowid) + " and " : "";
    const std::string part = std::string(statements::loadList.text) + " where " + after
        + "rowid <= " + std::to_string(m_lastRowidToRead) + " limit " + std::to_string(count);
    const int found = read(databasePath, part);
    m_complete = found < count;
    return found;
}

int RowTable::read(const std::string& databasePath, const std::string& statement)
{
    int read = 0;
    // The expiry writes wait until the read connection has closed: a write
    // cannot commit while another connection is still reading the file.
    std::vector<int> expired;
    // One reading of the clock for the whole list, so every row is judged against the same now.
    const schedule::WallMoment now = schedule::nowMoment();
    const Statement& list = statements::loadList;
    runSqlite(statement, databasePath, list.writable, list.label, [&](sqlite3*, sqlite3_stmt* prepared) {
        // By name, once for the statement: a table with more or fewer columns keeps every field in its place.
        const RowColumns columns(prepared);
        readRows(prepared, [&](sqlite3_stmt* row) {
            ++read;
            RowFields fields = fieldsFromRow(row, columns);
            if (schedule::isExpiredOneShot(timeFromFields(fields), now)) {
                fields.numbers[onoffField] = 0;
                expired.push_back(fields.numbers[rowidField]);
            }
            m_lastReadRowid = fields.numbers[rowidField];
            add(fields);
        });
    });
    for (int rowid : expired) {
        if (!switchOffExpired(databasePath, rowid))
            engine::logMessage(engine::LogPriority::Warn, "zarvid",
                "the expired entry %d stays on in the file; the next list load switches it off again", rowid);
    }
    return read;
}

void RowTable::add(const RowFields& fields)
{
    if (m_count == m_blocks.size() * rowsPerBlock)
        m_blocks.push_back(std::make_unique_for_overwrite<Row[]>(rowsPerBlock));
    Row& row = at(m_count);
    for (std::size_t field = 0; field < textFields; ++field)
        row.texts[field] = m_texts.add(field, fields.texts[field]);
    for (std::size_t field = textFields; field < recordFieldCount; ++field)
        row.numbers[field - textFields] = fields.numbers[field];
    ++m_count;
}

int RowTable::number(std::size_t row, std::size_t field) const
{
    if (row >= m_count || field < textFields || field >= recordFieldCount)
        return 0;
    return at(row).numbers[field - textFields];
}

std::string_view RowTable::text(std::size_t row, std::size_t field) const
{
    if (row >= m_count || field >= textFields)
        return {};
    return m_texts.text(at(row).texts[field]);
}

RowFields RowTable::fields(std::size_t row) const
{
    RowFields fields;
    if (row >= m_count)
        return fields;
    const Row& kept = at(row);
    for (std::size_t field = 0; field < textFields; ++field)
        fields.texts[field] = m_texts.text(kept.texts[field]);
    for (std::size_t field = textFields; field < recordFieldCount; ++field)
        fields.numbers[field] = kept.numbers[field - textFields];
    return fields;
}

AlarmRecord RowTable::record(std::size_t row) const
{
    const RowFields kept = fields(row);
    AlarmRecord record;
    record.memo = kept.texts[0];
    record.fileName = kept.texts[1];
    record.filePath = kept.texts[2];
    record.time = timeFromFields(kept);
    record.rowid = kept.numbers[rowidField];
    return record;
}

engine::Dictionary* RowTable::dictionary(std::size_t row)
{
    if (row >= m_count)
        return nullptr;
    return makeRowDictionary(fields(row), &m_values);
}

void RowTable::takeBack(std::size_t row, const engine::Dictionary& dictionary)
{
    if (row >= m_count)
        return;
    Row& kept = at(row);
    for (std::size_t field = 0; field < recordFieldCount; ++field) {
        const std::string key = rowDictionaryKeys[field];
        if (!dictionary.objectForKey(key))
            continue;
        if (field >= textFields) {
            kept.numbers[field - textFields] = dictionary.intForKey(key);
            continue;
        }
        const std::string text = dictionary.stringForKey(key);
        if (text != m_texts.text(kept.texts[field]))
            kept.texts[field] = m_texts.add(field, text);
    }
}

} // namespace store
