#pragma once
// Small rasters the terrain tests write: ESRI ASCII grids, whose every pixel the test chooses.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

// A grid of `columns` x `rows` pixels of `cell` units, its lower-left corner at (0, 0), the
// values row by row from the north; -9999 marks no data.
inline void WriteAsciiGrid(const std::filesystem::path& file, int columns, int rows,
                           const std::vector<double>& values, double cell = 10.0) {
  std::string text = "ncols " + std::to_string(columns) + "\nnrows " + std::to_string(rows) +
                     "\nxllcorner 0\nyllcorner 0\ncellsize " + std::to_string(cell) +
                     "\nNODATA_value -9999\n";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      char number[32];
      std::snprintf(number, sizeof number, "%.17g", values[std::size_t(r * columns + c)]);
      text += (c ? " " : "") + std::string(number);
    }
    text += "\n";
  }
  WriteBytes(file, text);
}

// `rows` rows that each hold `by_column`, so every row of the grid sees the same elevations.
inline std::vector<double> SameRows(const std::vector<double>& by_column, int rows) {
  std::vector<double> values;
  for (int r = 0; r < rows; ++r) values.insert(values.end(), by_column.begin(), by_column.end());
  return values;
}

// Debian's r-cran-terra ships this raster of Luxembourg's elevation, in degrees.
inline std::string LuxembourgRaster() {
  ScratchDir dir;
  WriteBytes(dir / "where.R", "cat(system.file('ex/elev.tif', package = 'terra'))");
  const Outcome r = RunProgram("Rscript", dir.path(), "where.R");
  return r.status == 0 ? r.output : std::string();
}

// R's datasets::volcano (Maunga Whau, 87 x 61 at 10 m), written as an ESRI ASCII grid by R.
inline bool WriteVolcano(const std::filesystem::path& file) {
  ScratchDir dir;
  WriteBytes(dir / "volcano.R",
             "v <- datasets::volcano\n"
             "con <- file(commandArgs(TRUE)[1], 'w')\n"
             "cat('ncols', ncol(v), '\\nnrows', nrow(v), '\\nxllcorner 0\\nyllcorner 0\\n"
             "cellsize 10\\nNODATA_value -9999\\n', file = con)\n"
             "write.table(v, con, row.names = FALSE, col.names = FALSE)\n"
             "close(con)\n");
  return RunProgram("Rscript", dir.path(), "volcano.R " + Quoted(file.string())).status == 0;
}
