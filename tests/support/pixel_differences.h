#pragma once
// Two pictures compared pixel by pixel, for the tests that demand the very same pixels.

#include <QImage>
#include <QString>

// Empty when the pictures are equal; else how many pixels differ and where the first is.
inline QString PixelDifferences(const QImage& before, const QImage& after) {
  if (before.size() != after.size()) return "sizes differ";
  int n = 0;
  QString first;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y) && n++ == 0)
        first = QString("%1,%2").arg(x).arg(y);
  return n == 0 ? QString() : QString("%1 pixels differ, the first at %2").arg(n).arg(first);
}
