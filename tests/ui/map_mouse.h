#pragma once
// The mouse over the editor's map, by cell: clicks and moves at a cell's centre.

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>

#include "hexmap.h"

// In the widget's pixels, at the map's zoom.
inline QPoint CentreOf(THexMap* map, int row, int column) {
  return map->WidgetPoint(map->ConvertCoords(QPoint(column + 1, row + 1), 0));
}

inline void Click(THexMap* map, int row, int column) {
  QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, CentreOf(map, row, column));
}

inline void SendMove(THexMap* map, int row, int column, Qt::MouseButtons buttons) {
  const QPoint p = CentreOf(map, row, column);
  QMouseEvent event(QEvent::MouseMove, QPointF(p), map->mapToGlobal(QPointF(p)), Qt::NoButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(map, &event);
}
