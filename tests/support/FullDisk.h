#pragma once
// A disk with no room left, for the embedded database: while a FullDisk lives,
// every database file opened anew (through SQLite's default file layer) fails
// as on a full disk, as the system reports it: a write says "database or disk
// is full", and the shared index of a write-ahead log cannot grow ("disk I/O
// error" with the system's ENOSPC). Reading works. Once room is made (or it
// ends), files opened meanwhile write normally again: a connection opened on
// the full disk goes on working.
namespace ward::test {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    // The disk has room again.
    void makeRoom();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace ward::test
