/*
 * Serves ADO-style navigation and field access over a ResultSet held in memory, and turns AddNew,
 * SetField and Update into one parameterised INSERT run through the backend. pos_ and bof_ make
 * the cursor: Eof is pos_ at or past the row count, and bof_ is set only by MovePrevious from the
 * first row. AddNew sets adding_ and gathers name/value pairs in pending_; while adding_ is set,
 * Field reads those pairs instead of the current row. Update works out the target table from the
 * opening SQL, runs the insert, then appends the same values locally as the new current row.
 */
#include "platform/db/Recordset.h"

#include <strings.h>

#include <cctype>

#include "platform/db/Error.h"

namespace db {

namespace {
constexpr const char* kSource = "Recordset";

// The table a record set reads from: the first name after FROM. AddNew/Update
// inserts into it, as ADO does for a single-table record set.
std::string sourceTableOf(std::string_view sql) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // A lowered copy of the same length, so positions found in it index the original text, whose
    // case is kept in the returned name.
    std::string low(sql.size(), ' ');
    for (size_t i = 0; i < sql.size(); ++i) low[i] = lower(sql[i]);
    size_t pos = 0;
    while ((pos = low.find("from", pos)) != std::string::npos) {
        // FROM must stand as a word: the character before it is not a letter, digit or underscore
        // and the one after is whitespace or the end, so "datefrom" and "fromage" are passed over.
        bool startOk = pos == 0 || !(std::isalnum(static_cast<unsigned char>(low[pos - 1])) || low[pos - 1] == '_');
        size_t end = pos + 4;
        bool endOk = end >= low.size() || std::isspace(static_cast<unsigned char>(low[end]));
        if (startOk && endOk) {
            size_t i = end;
            while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            size_t start = i;
            // A bracketed name is taken whole, spaces included: "select * from [Order Lines] where
            // x" gives "Order Lines"; a bracket never closed gives "".
            if (i < sql.size() && sql[i] == '[') {
                size_t close = sql.find(']', i);
                if (close == std::string_view::npos) return {};
                return std::string(sql.substr(i + 1, close - i - 1));
            }
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '.')) ++i;
            // A plain name runs over letters, digits, '_' and '.', so "from dbo.orders where"
            // gives "dbo.orders"; anything else right after FROM, such as '(', gives "".
            return std::string(sql.substr(start, i - start));
        }
        // Not a word: the search goes on after this match.
        pos = end;
    }
    return {};
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, so strncasecmp never reads past either view.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

Recordset::Recordset(std::shared_ptr<Backend> backend, std::string sql, ResultSet data,
                     CursorType cursor, LockType lock)
    : backend_(std::move(backend)), sql_(std::move(sql)), data_(std::move(data)),
      open_(true), cursor_(cursor), lock_(lock) {}

// A closed record set is at EOF; so is one whose position has moved past the last row, which
// MoveNext allows once.
bool Recordset::Eof() const { return !open_ || pos_ >= static_cast<long>(data_.rows.size()); }
// Empty or closed counts as BOF as well as EOF.
bool Recordset::Bof() const { return !open_ || bof_ || data_.rows.empty(); }

void Recordset::MoveFirst() {
    // On an empty set this leaves pos_ at 0, which Eof already reports as the end.
    pos_ = 0;
    bof_ = false;
}

void Recordset::MoveNext() {
    // Moving from the last row is allowed and lands on pos_ == row count (EOF); moving again from
    // there throws.
    if (Eof()) throw Error(kErrNoCurrentRecord, kSource, "Either BOF or EOF is True, or the current record has been deleted.");
    ++pos_;
    bof_ = false;
}

void Recordset::MovePrevious() {
    // At the first row the position stays at 0 and only bof_ is raised; the next MoveFirst,
    // MoveNext or MoveLast clears it.
    if (pos_ <= 0) {
        bof_ = true;
        pos_ = 0;
        return;
    }
    --pos_;
}

void Recordset::MoveLast() {
    pos_ = data_.rows.empty() ? 0 : static_cast<long>(data_.rows.size()) - 1;
    bof_ = false;
}

// Every row is read when the set is opened, so the count is exact at once; 0 after Close.
long Recordset::RecordCount() const { return open_ ? static_cast<long>(data_.rows.size()) : 0; }

int Recordset::FieldCount() const { return static_cast<int>(data_.columns.size()); }

const std::string& Recordset::FieldName(int index) const {
    if (index < 0 || index >= FieldCount())
        throw Error(kErrItemNotFound, kSource, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return data_.columns[static_cast<size_t>(index)];
}

// Linear and case-insensitive; with duplicate column names the first one wins.
int Recordset::indexOf(std::string_view name) const {
    for (size_t i = 0; i < data_.columns.size(); ++i)
        if (equalsNoCase(data_.columns[i], name)) return static_cast<int>(i);
    return -1;
}

bool Recordset::HasField(std::string_view name) const { return indexOf(name) >= 0; }

const vb::Variant& Recordset::Field(int index) const {
    if (!open_) throw Error(kErrObjectClosed, kSource, "Operation is not allowed when the object is closed.");
    if (index < 0 || index >= FieldCount())
        throw Error(kErrItemNotFound, kSource, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    // Between AddNew and Update the fields are those being assigned; one not yet set reads as an
    // Empty variant, held in a static so the returned reference stays valid.
    if (adding_) {
        const std::string& name = data_.columns[static_cast<size_t>(index)];
        for (const auto& [n, v] : pending_)
            if (equalsNoCase(n, name)) return v;
        static const vb::Variant empty;
        return empty;
    }
    if (Eof() || (bof_ && pos_ == 0 && data_.rows.empty()))
        throw Error(kErrNoCurrentRecord, kSource, "Either BOF or EOF is True, or the current record has been deleted.");
    return data_.rows[static_cast<size_t>(pos_)][static_cast<size_t>(index)];
}

const vb::Variant& Recordset::Field(std::string_view name) const {
    int i = indexOf(name);
    if (i < 0)
        throw Error(kErrItemNotFound, kSource,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal: " + std::string(name));
    return Field(i);
}

void Recordset::AddNew() {
    if (!open_) throw Error(kErrObjectClosed, kSource, "Operation is not allowed when the object is closed.");
    if (lock_ == LockType::ReadOnly)
        throw Error(kErrCommand, kSource, "Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.");
    adding_ = true;
    pending_.clear();
}

void Recordset::SetField(std::string_view name, vb::Variant value) {
    if (!adding_) throw Error(kErrCommand, kSource, "Fields can only be assigned after AddNew.");
    // Only letters, digits and '_' are accepted because Update pastes the name into the INSERT
    // text as it is; when the set has columns the name must also be one of them.
    bool plainName = !name.empty();
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) plainName = false;
    if (!plainName || (!data_.columns.empty() && indexOf(name) < 0))
        throw Error(kErrItemNotFound, kSource,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal: " + std::string(name));
    // A repeated assignment, in any case, replaces the earlier value, so each column appears once
    // in the insert.
    for (auto& [n, v] : pending_)
        if (equalsNoCase(n, name)) {
            v = std::move(value);
            return;
        }
    pending_.emplace_back(std::string(name), std::move(value));
}

void Recordset::Update() {
    // Without AddNew there is nothing to insert.
    if (!adding_) return;
    // Worked out here rather than on open: most record sets are only read.
    const std::string table = sourceTableOf(sql_);
    if (table.empty()) throw Error(kErrCommand, kSource, "The record set has no single source table to insert into.");
    // With Name and Qty assigned on a set opened on Orders this builds "insert into Orders (Name,
    // Qty) values (?, ?)", the values going as parameters in the same order.
    std::string sql = "insert into " + table + " (";
    std::string marks;
    std::vector<vb::Variant> values;
    values.reserve(pending_.size());
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (i) {
            sql += ", ";
            marks += ", ";
        }
        sql += pending_[i].first;
        marks += "?";
        values.push_back(pending_[i].second);
    }
    sql += ") values (" + marks + ")";
    // If the insert throws, adding_ and pending_ are kept, so the caller can retry Update or call
    // CancelUpdate.
    backend_->execute(sql, values);
    // The new row becomes the current one, as after ADO's Update.
    std::vector<vb::Variant> row(data_.columns.size());
    // Columns not assigned stay Empty; pending names that are not columns of the set are left out
    // of the local row.
    for (const auto& [n, v] : pending_) {
        int i = indexOf(n);
        if (i >= 0) row[static_cast<size_t>(i)] = v;
    }
    data_.rows.push_back(std::move(row));
    pos_ = static_cast<long>(data_.rows.size()) - 1;
    adding_ = false;
    pending_.clear();
}

void Recordset::CancelUpdate() {
    adding_ = false;
    pending_.clear();
}

void Recordset::Close() {
    open_ = false;
    adding_ = false;
    pending_.clear();
    // Dropping the rows and the backend makes RecordCount 0 and Field throw kErrObjectClosed;
    // Close may be called more than once.
    data_ = {};
    backend_.reset();
}

}  // namespace db
