/*
 * Wraps SQLite's default file layer in a second layer registered as the new default. Each of its
 * files forwards every I/O call to the real layer's file, except two: writes, and shared-memory
 * mappings that must grow. While g_room is false, these fail with SQLITE_FULL or
 * SQLITE_IOERR_SHMSIZE and set errno to ENOSPC. All state is global and shared by every FullDisk:
 * the constructor clears g_room, makeRoom sets it, and the destructor sets it and makes the real
 * layer the default again.
 */
#include "tests/support/FullDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <stdexcept>

namespace ward::test {

namespace {

// Global state shared by every FullDisk: the real layer, this layer's copy of it, and whether
// writes may go through.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_full;
bool g_room = false; // writes reach the disk

// Our file: the real layer's file follows it in the same block.
struct File {
    sqlite3_file base;
};

// Pointer arithmetic: File* + 1 is the address sizeof(File) bytes on, where the real layer's file
// starts; szOsFile below reserves that space.
sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }
const sqlite3_io_methods* real(sqlite3_file* f) { return inner(f)->pMethods; }

int xClose(sqlite3_file* f) { return real(f)->xClose(inner(f)); }
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return real(f)->xRead(inner(f), buf, n, at); }
// g_room is read on each call, so a file opened while full starts writing once makeRoom runs.
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at)
{
    if (g_room)
        return real(f)->xWrite(inner(f), buf, n, at);
    errno = ENOSPC;
    return SQLITE_FULL;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->xTruncate(inner(f), size); }
int xSync(sqlite3_file* f, int flags) { return real(f)->xSync(inner(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->xFileSize(inner(f), size); }
int xLock(sqlite3_file* f, int lock) { return real(f)->xLock(inner(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->xUnlock(inner(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->xCheckReservedLock(inner(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->xFileControl(inner(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->xDeviceCharacteristics(inner(f)); }
// Only a request to extend fails; mapping regions that already exist still forwards, so reading
// keeps working.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    if (extend && !g_room) {
        // The system cannot give the index file its next pages.
        *out = nullptr;
        errno = ENOSPC;
        return SQLITE_IOERR_SHMSIZE;
    }
    // A real method table older than version 2 has no xShmMap, so the call fails with a plain I/O
    // error.
    return real(f)->iVersion >= 2 ? real(f)->xShmMap(inner(f), region, size, extend, out) : SQLITE_IOERR;
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->xShmLock(inner(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->xShmUnmap(inner(f), deleteFlag); }
// With a table older than version 3 there is no memory mapping; a null page with SQLITE_OK makes
// SQLite read the page instead.
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out)
{
    if (real(f)->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real(f)->xFetch(inner(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p)
{
    return real(f)->iVersion >= 3 ? real(f)->xUnfetch(inner(f), at, p) : SQLITE_OK;
}

// Version 3 lets SQLite call xShmMap and xFetch; those wrappers check the real table's version
// themselves.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

// pMethods stays null unless the real open set its own, so SQLite calls xClose on this file
// exactly when the real file needs closing.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    f->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, inner(f), flags, outFlags);
    if (inner(f)->pMethods)
        f->pMethods = &kMethods;
    return rc;
}

} // namespace

// Copying the real layer keeps all its other entries (delete, access, randomness and so on); only
// the name, the file size and xOpen differ.
FullDisk::FullDisk()
{
    // Cleared here so a FullDisk made after an earlier one starts full again.
    g_room = false;
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real)
        throw std::runtime_error("no SQLite file layer");
    g_full = *g_real;
    g_full.zName = "ward-full-disk";
    // If the real file needs N bytes, this layer asks for N + sizeof(File), which is the block
    // that inner() splits.
    g_full.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_full.xOpen = xOpen;
    // Cleared before registering, since registering links the layer into SQLite's list.
    g_full.pNext = nullptr;
    if (sqlite3_vfs_register(&g_full, 1) != SQLITE_OK)
        throw std::runtime_error("cannot register the full disk");
}

void FullDisk::makeRoom() { g_room = true; }

// Room is made first, so connections opened on the full disk keep writing through kMethods after
// the layer is unregistered.
FullDisk::~FullDisk()
{
    makeRoom();
    sqlite3_vfs_unregister(&g_full);
    sqlite3_vfs_register(g_real, 1);
}

} // namespace ward::test
