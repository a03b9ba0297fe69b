#pragma once

namespace tallisk {

class Connection;

// One SQLite transaction on a connection: BEGIN on construction, ROLLBACK on destruction unless
// commit() ran. The destructor never throws; a failed rollback is logged and dropped.
class Transaction {
public:
    // A read is one snapshot. A write takes the file's write lock at once (BEGIN IMMEDIATE), so a
    // busy file is waited for at the start (busy timeout) rather than failing halfway through.
    enum class Kind { read, write };

    Transaction(Connection& connection, Kind kind);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace tallisk
