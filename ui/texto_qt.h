#pragma once
// The windows' texts between the Qt-free layers' std::string and Qt's QString.

#include <QString>
#include <string>

inline QString Q(const std::string& texto) { return QString::fromStdString(texto); }
// A box's text as the Qt-free layers read it, without the spaces round it.
inline std::string S(const QString& texto) { return texto.trimmed().toStdString(); }
