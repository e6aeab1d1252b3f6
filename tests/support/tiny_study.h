#pragma once
// A tiny study made and reported by gorv-cli in a scratch folder, for the tests that read a
// report back: two example maps, two searches, three seeds.
#include <filesystem>
#include <string>

#include "test_support.h"

// Writes `name`.toml into `dir` with the example maps copied beside it, then runs `study run`
// and `study report` on it; returns the study's folder, or an empty path when either failed
// (`output` says why).
inline std::filesystem::path MakeReportedStudy(const std::filesystem::path& dir,
                                               const std::string& cli,
                                               const std::string& examples, std::string& output,
                                               const std::string& name = "tiny") {
  namespace fs = std::filesystem;
  for (const char* map : {"open15", "hills30"})
    fs::copy_file(examples + "/" + map + ".mpc", dir / (std::string(map) + ".mpc"),
                  fs::copy_options::overwrite_existing);
  WriteBytes(dir / (name + ".toml"),
             "maps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = [3, 1, 2]\n"
             "\n[[search]]\nlabel = \"GORV\"\nalgorithm = \"gorv\"\niterations = 8\nants = 5\n"
             "\n[[search]]\nlabel = \"GREEDY\"\nalgorithm = \"greedy\"\n");
  const Outcome run = RunProgram(cli, dir, "study run " + Quoted(name + ".toml") + " --jobs 4");
  output = run.output;
  if (run.status != 0) return {};
  const Outcome report = RunProgram(cli, dir, "study report " + Quoted(name + ".toml"));
  output += report.output;
  if (report.status != 0) return {};
  return dir / name;
}
