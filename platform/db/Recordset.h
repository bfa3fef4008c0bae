#pragma once
// An ADO-like record set over rows read in full. AddNew, field assignment and
// Update insert a row into the table the record set was opened on, as a
// parameterised INSERT.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Backend.h"
#include "platform/vb/Variant.h"

namespace db {

enum class CursorType { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };

class Connection;

class Recordset {
public:
    Recordset() = default;  // closed

    bool IsOpen() const { return open_; }
    /// EOF and BOF of the legacy record set (the names are taken by a C macro).
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;
    /// 0-based position of the current row; RecordCount() when past the end.
    long AbsolutePosition() const { return pos_; }

    int FieldCount() const;
    const std::string& FieldName(int index) const;
    /// Field of the current row, by index or by name (case-insensitive).
    /// Throws kErrNoCurrentRecord at EOF/BOF, kErrItemNotFound for an unknown name.
    const vb::Variant& Field(int index) const;
    const vb::Variant& Field(std::string_view name) const;
    const vb::Variant& operator[](std::string_view name) const { return Field(name); }
    const vb::Variant& operator[](int index) const { return Field(index); }
    bool HasField(std::string_view name) const;

    /// Starts a new row; SetField assigns its fields; Update inserts it.
    void AddNew();
    void SetField(std::string_view name, vb::Variant value);
    void Update();
    void CancelUpdate();

    void Close();

    /// All rows, for bulk readers (the host's sql command).
    const ResultSet& rows() const { return data_; }

private:
    friend class Connection;
    Recordset(std::shared_ptr<Backend> backend, std::string sql, ResultSet data,
              CursorType cursor, LockType lock);
    int indexOf(std::string_view name) const;

    std::shared_ptr<Backend> backend_;
    std::string sql_;  // the statement it was opened with
    ResultSet data_;
    long pos_ = 0;
    bool bof_ = false;
    bool open_ = false;
    CursorType cursor_ = CursorType::ForwardOnly;
    LockType lock_ = LockType::ReadOnly;
    bool adding_ = false;
    std::vector<std::pair<std::string, vb::Variant>> pending_;
};

}  // namespace db
