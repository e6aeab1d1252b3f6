#pragma once
// Small helpers shared by the tests: a message recorder, a scratch folder, boards and files,
// programs run, R's numbers.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mensajes.h"
#include "simulador.h"

class MessageRecorder : public MessageSink {
 public:
  void show(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("gorv-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes a folder refuse new entries for the object's life: by its mode bits, or, for root, whom
// mode bits do not stop, by the file system's immutable flag. usable() tells whether either
// worked on this machine; tests skip when neither did.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
        std::filesystem::perm_options::replace);
    if (Writable()) immutable_ = SetImmutable(true);
    usable_ = !Writable();
  }
  ~ReadOnlyFolder() {
    if (immutable_) SetImmutable(false);
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool usable() const { return usable_; }

 private:
  bool Writable() const {
    const std::filesystem::path probe = dir_ / ".write-probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  bool SetImmutable(bool on) const {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::filesystem::path dir_;
  bool immutable_ = false;
  bool usable_ = false;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fully painted board of one terrain and height.
inline t_tablero PaintedBoard(int rows, int columns, std::uint8_t tipo = tipo_normal,
                              int altura = 0) {
  t_tablero board(rows, std::vector<t_celda>(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) board[r][c] = CeldaPintada(r, c, tipo, altura);
  return board;
}

// Runs the process in `dir` for the object's life: report files land in the current folder.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(previous_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// The names of the files in a folder, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A program run in a folder: its exit status and what it printed.
struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `program` with `arguments` (already quoted where needed) inside `dir`.
inline Outcome RunProgram(const std::string& program, const std::filesystem::path& dir,
                          const std::string& arguments) {
  const std::string command =
      "cd " + Quoted(dir.string()) + " && " + Quoted(program) + " " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// The pieces of `text` between separators; a trailing empty piece is dropped.
inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Doubles as R reads them in a script: c(...), with Inf and NaN spelt R's way; 17 digits, so R
// gets the very same values.
inline std::string RVector(const std::vector<double>& values) {
  std::string text = "c(";
  for (std::size_t i = 0; i < values.size(); ++i) {
    char number[32];
    if (std::isnan(values[i]))
      std::snprintf(number, sizeof number, "NaN");
    else if (std::isinf(values[i]))
      std::snprintf(number, sizeof number, values[i] > 0 ? "Inf" : "-Inf");
    else
      std::snprintf(number, sizeof number, "%.17g", values[i]);
    text += (i ? ", " : "") + std::string(number);
  }
  return text + ")";
}

// The numbers an R script prints with cat(), a row per line, blank-separated; R's NA and NaN
// read as NaN. Throws std::runtime_error with R's output when Rscript fails.
inline std::vector<std::vector<double>> RNumbers(const std::string& script) {
  ScratchDir dir;
  WriteBytes(dir / "check.R", script);
  const Outcome r = RunProgram("Rscript", dir.path(), "check.R");
  if (r.status != 0) throw std::runtime_error("Rscript check.R failed: " + r.output);
  std::vector<std::vector<double>> rows;
  for (const std::string& line : Split(r.output, '\n')) {
    rows.emplace_back();
    for (const std::string& field : Split(line, ' '))
      if (!field.empty())
        rows.back().push_back(field == "NA" ? std::nan("") : std::strtod(field.c_str(), nullptr));
  }
  return rows;
}

// R's numbers for each case's samples x and y: `definition` defines the R function f(x, y),
// which the script calls once a case, in order.
template <typename Cases>
std::vector<std::vector<double>> RNumbersForPairs(std::string definition, const Cases& cases) {
  for (const auto& c : cases) definition += "f(" + RVector(c.x) + ", " + RVector(c.y) + ")\n";
  return RNumbers(definition);
}
