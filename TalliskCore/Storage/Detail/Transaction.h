#pragma once

#include "Storage/Connection.h"

namespace tallisk {

// The one transaction of the database layer: runs BEGIN on construction (BEGIN IMMEDIATE for a
// write), ROLLBACK on destruction unless commit() ran. Never throws from the destructor.
class Transaction {
public:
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
