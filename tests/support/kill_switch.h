#pragma once
// Kills the process at a chosen point of its writing to disk, as a crash or the system would: just before the Nth
// time SQLite writes to a file, syncs one or cuts one short. A test forks, arms the switch in the child, lets it save,
// and then opens the store to see what was kept. It stands between SQLite and every file opened after `Install`, and
// does nothing until armed.
#include <csignal>
#include <sqlite3.h>

namespace wc::testing {

class KillSwitch {
public:
    // Puts the switch in place for the files SQLite opens from now on; more calls change nothing.
    static void Install() {
        if (Real() != nullptr) return;
        Real() = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = *Real();
        vfs.zName = "kill-switch";
        vfs.szOsFile = int(sizeof(File)) + Real()->szOsFile;
        vfs.pNext = nullptr;
        vfs.xOpen = Open;
        sqlite3_vfs_register(&vfs, 1);
    }
    // Kills the process just before the `n`th write, sync or cut from now on; 0 only counts them.
    static void Arm(int n) {
        Left() = n;
        Count() = 0;
    }
    // The writes, syncs and cuts since the switch was last armed.
    static int& Count() {
        static int count = 0;
        return count;
    }

private:
    // What SQLite holds for a file: our methods, and the real file in the memory after it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static int& Left() {
        static int left = 0;
        return left;
    }
    static sqlite3_file* RealFile(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *RealFile(file)->pMethods; }
    static void Tick() {
        ++Count();
        if (Left() > 0 && --Left() == 0) std::raise(SIGKILL);
    }

    static int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* own = reinterpret_cast<File*>(file);
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        const int rc = Real()->xOpen(Real(), name, own->real, flags, outFlags);
        own->base.pMethods = own->real->pMethods != nullptr ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) { return RealMethods(f).xClose(RealFile(f)); },
            [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return RealMethods(f).xRead(RealFile(f), data, amount, offset);
            },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                Tick();
                return RealMethods(f).xWrite(RealFile(f), data, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                Tick();
                return RealMethods(f).xTruncate(RealFile(f), size);
            },
            [](sqlite3_file* f, int flags) {
                Tick();
                return RealMethods(f).xSync(RealFile(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(RealFile(f), size); },
            [](sqlite3_file* f, int lock) { return RealMethods(f).xLock(RealFile(f), lock); },
            [](sqlite3_file* f, int lock) { return RealMethods(f).xUnlock(RealFile(f), lock); },
            [](sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(RealFile(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(RealFile(f), op, arg); },
            [](sqlite3_file* f) { return RealMethods(f).xSectorSize(RealFile(f)); },
            [](sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(RealFile(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return RealMethods(f).xShmMap(RealFile(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return RealMethods(f).xShmLock(RealFile(f), offset, n, flags);
            },
            [](sqlite3_file* f) { RealMethods(f).xShmBarrier(RealFile(f)); },
            [](sqlite3_file* f, int remove) { return RealMethods(f).xShmUnmap(RealFile(f), remove); },
            [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return RealMethods(f).xFetch(RealFile(f), offset, amount, out);
            },
            [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
                return RealMethods(f).xUnfetch(RealFile(f), offset, page);
            },
        };
        return methods;
    }
};

} // namespace wc::testing
