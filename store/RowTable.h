#pragma once
// A list's alarm records kept compactly, a small fixed row each; a row dictionary is made from a row when one is asked for.

#include "store/AlarmRecord.h"
#include "store/RowColumns.h"
#include "store/RowDictionary.h"
#include "store/RowTexts.h"
#include "store/RowValueCache.h"

#include "engine/base/Values.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// A row dictionary holds 26 keyed values, a kilobyte and more; a list of a hundred thousand
// entries shows a dozen of them at a time. The table keeps the values, and an entry holds a
// dictionary only while it is near the view; what was written into it comes back here when it
// is given back. Rows never move, and a row number stays good while the table lasts.
class RowTable {
public:
    // Appends every record of the list query, in rowid order. An expired one-shot alarm is
    // switched off here and, once the read has finished, in the file. Returns the number of
    // records read (0 when the file cannot be read).
    int load(const std::string& databasePath);
    // The same in parts, for a list that shows its first rows before it has read the others: at
    // most `count` more records past those read so far. The first call fixes the last record to
    // read, so that one the app adds in the meantime is not read as well. Returns the number read.
    int loadPart(const std::string& databasePath, int count);
    // Every record read (or the file could not be read).
    bool complete() const { return m_complete; }
    // Appends one record; its row number is the size before.
    void add(const RowFields& fields);

    std::size_t size() const { return m_count; }
    // A field of a row by field number (RowColumns): the numbers 3 to 25, the texts 0 to 2.
    int number(std::size_t row, std::size_t field) const;
    std::string_view text(std::size_t row, std::size_t field) const;
    RowFields fields(std::size_t row) const;
    AlarmRecord record(std::size_t row) const;

    // A new row dictionary of the row, with one reference for the caller; null past the end.
    engine::Dictionary* dictionary(std::size_t row);
    // The row takes the values found under its keys in `dictionary`; a key the dictionary
    // lacks keeps the row's value.
    void takeBack(std::size_t row, const engine::Dictionary& dictionary);

private:
    // Appends the rows of `statement`, a form of the list query, with the expiry writes after it.
    int read(const std::string& databasePath, const std::string& statement);

    struct Row {
        std::array<int, recordFieldCount - RowTexts::fieldCount> numbers;
        std::array<RowTexts::Id, RowTexts::fieldCount> texts;
    };
    // Rows in blocks, so that a long list grows without copying what it holds.
    static constexpr std::size_t rowsPerBlock = 1024;
    Row& at(std::size_t row) { return m_blocks[row / rowsPerBlock][row % rowsPerBlock]; }
    const Row& at(std::size_t row) const { return m_blocks[row / rowsPerBlock][row % rowsPerBlock]; }

    std::vector<std::unique_ptr<Row[]>> m_blocks;
    std::size_t m_count = 0;
    bool m_complete = false;
    int m_lastReadRowid = 0;
    int m_lastRowidToRead = -1;
    RowTexts m_texts;
    // The value objects of the dictionaries made lately, shared where they repeat.
    RowValueCache m_values;
};

} // namespace store
