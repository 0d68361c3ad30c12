#pragma once
// A disk with no room left, for the embedded database: while a FullDisk lives,
// every database file opened anew (through SQLite's default file layer) fails
// as on a full disk, as the system reports it: a write says "database or disk
// is full", and the shared index of a write-ahead log cannot grow ("disk I/O
// error" with the system's ENOSPC). Reading works. Connections opened while it
// lived must be closed before it ends.
namespace ward::test {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace ward::test
