#pragma once

#include <string_view>

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tallisk {

// Upper case as the interface language writes it.
QString upperInLanguage(const QString& text);
QString upperInLanguage(std::string_view text);
// The engraved face with letters spread by `tracking` points, for small upper-case captions.
QFont trackedEngraved(double size, double tracking);
// A small upper-case heading in graphite: the panel and segment titles' style.
QLabel* eyebrowLabel(const QString& text, QWidget* parent = nullptr);

} // namespace tallisk
