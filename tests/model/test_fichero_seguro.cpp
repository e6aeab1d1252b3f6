// The safe writer: a path that is no regular file is refused and left as it was, a symbolic
// link is followed and kept, an output that is the input is refused, an append on a full disk
// leaves the file as it was, and a set of files is put in place whole or not at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "errores.h"
#include "fichero_seguro.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The text of the ErrorFichero `accion` throws, or "(no error)".
std::string ErrorOf(const std::function<void()>& accion) {
  try {
    accion();
  } catch (const ErrorFichero& e) {
    return e.what();
  }
  return "(no error)";
}

bool Has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

mode_t Mode(const fs::path& path) {
  struct stat s;
  return ::lstat(path.c_str(), &s) == 0 ? s.st_mode : 0;
}

// A small tmpfs of its own mounted in a scratch folder: a disk that really fills up. Where this
// process may not mount, usable() is false and the test skips.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    fs::create_directories(where_);
    mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  bool usable() const { return mounted_; }
  // Takes all the space left, in a file of its own.
  void Fill() {
    const int fd = ::open((where_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const std::string block(512, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }
  void Free() { fs::remove(where_ / "filler"); }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// Writes past `limit` bytes of any file fail with EFBIG, as a full disk fails, for as long as
// the object lives: a short write injected where no disk can be mounted.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_;
  void (*old_signal_)(int);
};

}  // namespace

TEST(SafeWriter, WhatIsNoRegularFileIsRefusedAndLeftAsItWas) {
  ScratchDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0600));
  // A null device of the test's own, never the system's.
  const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string sock_path = (dir / "socket").string();
  ASSERT_LT(sock_path.size(), sizeof address.sun_path);
  sock_path.copy(address.sun_path, sock_path.size());
  ASSERT_EQ(0, ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));
  fs::create_symlink("fifo", dir / "link-to-fifo");

  struct Case {
    const char* name;
    const char* kind;
  };
  std::vector<Case> cases = {{"folder", "a folder"},
                             {"fifo", "a FIFO"},
                             {"socket", "a socket"},
                             {"link-to-fifo", "a FIFO"}};
  if (device) cases.push_back({"null", "a device"});
  const std::vector<std::string> before = FilesIn(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir / c.name;
    const mode_t mode = Mode(target);
    const std::string refused =
        std::string("'") + target.string() + "': it is not a regular file (" + c.kind + ")";
    // None of them may wait on the pipe: the pipe has no reader.
    EXPECT_TRUE(Has(ErrorOf([&] { GuardarFichero(target, "bytes"); }), refused));
    EXPECT_TRUE(Has(ErrorOf([&] { AnadirAFichero(target, "line\n", "head\n"); }), refused));
    EXPECT_TRUE(Has(ErrorOf([&] { ComprobarSalida(target); }), refused));
    ConjuntoFicheros set;
    EXPECT_TRUE(Has(ErrorOf([&] { set.Escribir(target, "bytes"); }), refused));
    EXPECT_EQ(mode, Mode(target)) << "it is still what it was";
  }
  EXPECT_EQ(before, FilesIn(dir.path())) << "no temporary file is left";
  ::close(sock);
  if (!device) GTEST_SKIP() << "no device node could be made here; the others were checked";
}

TEST(SafeWriter, ALinkIsFollowedAndKept) {
  ScratchDir dir;
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real" / "target.txt", "old");
  ::chmod((dir / "real" / "target.txt").c_str(), 0640);
  // A chain: a relative link to a link in another folder.
  fs::create_symlink("target.txt", dir / "real" / "inner");
  fs::create_symlink("real/inner", dir / "outer");

  GuardarFichero(dir / "outer", "new");
  EXPECT_TRUE(fs::is_symlink(dir / "outer"));
  EXPECT_TRUE(fs::is_symlink(dir / "real" / "inner"));
  EXPECT_EQ("new", ReadBytes(dir / "real" / "target.txt"));
  EXPECT_EQ(mode_t(0640), Mode(dir / "real" / "target.txt") & 07777) << "its permissions stay";

  AnadirAFichero(dir / "outer", " line", std::nullopt);
  EXPECT_EQ("new line", ReadBytes(dir / "real" / "target.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "outer"));

  // A link to nothing yet makes the file it names.
  fs::create_symlink("later.txt", dir / "dangling");
  GuardarFichero(dir / "dangling", "made");
  EXPECT_EQ("made", ReadBytes(dir / "later.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));

  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  EXPECT_TRUE(Has(ErrorOf([&] { GuardarFichero(dir / "loop-a", "x"); }),
                  "too many levels of symbolic links"));
  EXPECT_EQ(
      (std::vector<std::string>{"dangling", "later.txt", "loop-a", "loop-b", "outer", "real"}),
      FilesIn(dir.path()));
}

TEST(SafeWriter, AnOutputThatIsTheInputIsRefused) {
  ScratchDir dir;
  WriteBytes(dir / "map.mpc", "map");
  fs::create_symlink("map.mpc", dir / "link.sol");
  fs::create_hard_link(dir / "map.mpc", dir / "second-name.sol");
  for (const char* output : {"map.mpc", "link.sol", "second-name.sol"}) {
    SCOPED_TRACE(output);
    const std::string error = ErrorOf([&] { ComprobarSalida(dir / output, {dir / "map.mpc"}); });
    EXPECT_TRUE(Has(error, (dir / output).string() + "': it is the input file '" +
                               (dir / "map.mpc").string() + "' itself"))
        << error;
  }
  // Another file, or one not made yet, may be written.
  WriteBytes(dir / "other.sol", "x");
  EXPECT_EQ("(no error)", ErrorOf([&] { ComprobarSalida(dir / "other.sol", {dir / "map.mpc"}); }));
  EXPECT_EQ("(no error)", ErrorOf([&] { ComprobarSalida(dir / "new.sol", {dir / "map.mpc"}); }));
  EXPECT_EQ("map", ReadBytes(dir / "map.mpc"));
}

TEST(SafeWriter, AnAppendOnAFullDiskLeavesTheFileAsItWas) {
  ScratchDir dir;
  SmallDisk disk(dir / "disk");
  if (!disk.usable()) GTEST_SKIP() << "no tmpfs can be mounted here (see the next test)";
  const fs::path report = dir / "disk" / "report.txt";
  AnadirAFichero(report, "5\t121\t71.8\n", "Seed\tFf\tFs\n");
  const std::string before = ReadBytes(report);
  disk.Fill();
  // Longer than what is left of the file's last block: a part is written, then the disk is full.
  const std::string line(6000, '7');
  const std::string error = ErrorOf([&] { AnadirAFichero(report, line + "\n", "Seed\n"); });
  EXPECT_TRUE(Has(error, "Cannot write the file '" + report.string() +
                             "': No space left on device; it was left as it was"))
      << error;
  EXPECT_EQ(before, ReadBytes(report));

  // A new file that does not fit is not made at all.
  const fs::path other = dir / "disk" / "other.txt";
  EXPECT_TRUE(Has(ErrorOf([&] { AnadirAFichero(other, line, "head\n"); }), "it was not made"));
  EXPECT_FALSE(fs::exists(other));

  // Space freed, the next line follows the last whole one.
  disk.Free();
  AnadirAFichero(report, "6\t118\t70.1\n", "Seed\n");
  EXPECT_EQ(before + "6\t118\t70.1\n", ReadBytes(report));
}

TEST(SafeWriter, AShortWriteIsCutBackWhereNoDiskCanBeMounted) {
  ScratchDir dir;
  const fs::path report = dir / "report.txt";
  AnadirAFichero(report, "1\t2\n", "Seed\tFf\n", "the report file");
  const std::string before = ReadBytes(report);
  std::string error;
  {
    const FileSizeLimit limit(before.size() + 3);
    error = ErrorOf([&] { AnadirAFichero(report, "3\t4000\n", "Seed\n", "the report file"); });
  }
  EXPECT_TRUE(Has(error, "Cannot write the report file '" + report.string() + "': ")) << error;
  EXPECT_TRUE(Has(error, "it was left as it was")) << error;
  EXPECT_EQ(before, ReadBytes(report));

  // A missing file is not made without a head to make it with.
  EXPECT_TRUE(Has(ErrorOf([&] { AnadirAFichero(dir / "absent.txt", "x\n", std::nullopt); }),
                  "absent.txt': it does not exist"));
  EXPECT_FALSE(fs::exists(dir / "absent.txt"));
}

TEST(SafeWriter, AWholeFileOnAFullDiskKeepsTheOldOneAndSaysWhy) {
  ScratchDir dir;
  SmallDisk disk(dir / "disk");
  if (!disk.usable()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const fs::path file = dir / "disk" / "results.csv";
  GuardarFichero(file, "old\n");
  disk.Fill();
  const std::string error = ErrorOf([&] { GuardarFichero(file, std::string(20000, 'n')); });
  EXPECT_TRUE(Has(error, file.string() + "': No space left on device")) << error;
  EXPECT_EQ("old\n", ReadBytes(file));
  EXPECT_EQ((std::vector<std::string>{"filler", "results.csv"}), FilesIn(dir / "disk"));
}

TEST(SafeWriter, ASetIsPutInPlaceWholeOrNotAtAll) {
  ScratchDir dir;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteBytes(dir / name, "old");
  {
    // The second file's temporary cannot be made: a folder stands where it would be.
    fs::create_directory(dir / ("b.txt" + std::string(sufijo_pendiente)));
    ConjuntoFicheros set;
    set.Escribir(dir / "a.txt", "new");
    const std::string error = ErrorOf([&] { set.Escribir(dir / "b.txt", "new"); });
    EXPECT_TRUE(Has(error, (dir / "b.txt").string() + "': Is a directory")) << error;
    fs::remove(dir / ("b.txt" + std::string(sufijo_pendiente)));
  }
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ("old", ReadBytes(dir / name));
  EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt", "c.txt"}), FilesIn(dir.path()));

  {
    // Dropped before Colocar: nothing changes either.
    ConjuntoFicheros set;
    set.Escribir(dir / "a.txt", "new");
  }
  EXPECT_EQ("old", ReadBytes(dir / "a.txt"));

  ConjuntoFicheros set;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) set.Escribir(dir / name, name);
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ("old", ReadBytes(dir / name));
  set.Colocar();
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
    EXPECT_EQ(name, ReadBytes(dir / name));
  EXPECT_EQ(4u, FilesIn(dir.path()).size());
}

TEST(SafeWriter, LeftoversOfAKilledSetAreCleared) {
  ScratchDir dir;
  const std::string pending = sufijo_pendiente;
  WriteBytes(dir / ("index.html" + pending), "half");
  WriteBytes(dir / "keep.txt", "mine");
  fs::create_directory(dir / ("folder" + pending));
  fs::create_symlink("keep.txt", dir / ("link" + pending));
  QuitarPendientes(dir.path());
  // Only regular files of that name go; a folder or a link is not one a set left.
  EXPECT_EQ((std::vector<std::string>{"folder" + pending, "keep.txt", "link" + pending}),
            FilesIn(dir.path()));
  EXPECT_EQ("mine", ReadBytes(dir / "keep.txt"));
}
