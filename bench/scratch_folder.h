#pragma once
// Runs write their report files into the current folder: the benchmarks keep them out of the way
// in a fresh folder they work in and remove afterwards.

#include <filesystem>
#include <random>
#include <string>

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "gorv-bench-")
      : previous_(std::filesystem::current_path()) {
    path_ = std::filesystem::temp_directory_path() /
            (prefix + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};
