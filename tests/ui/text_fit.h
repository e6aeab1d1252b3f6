#pragma once
// The captions of a window measured against the room their controls give them, each in its
// control's own font: buttons, check boxes, radio buttons, labels, group titles and table
// headers, and on request the lines of a list and the text of a one-line box.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

class TextFit {
 public:
  // One line for each text wider than its room: the control, the text, its width and the room.
  QStringList misfits;
  // Every text measured, so that a test can tell the walk reached the controls it names.
  QStringList checked;

  // Every control of the kinds above inside the window, hidden ones too.
  void Window(const QWidget* window) {
    for (const QWidget* control : window->findChildren<QWidget*>()) {
      if (const auto* label = qobject_cast<const QLabel*>(control)) {
        Label(label);
      } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        Button(button);
      } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        Indicated(box, QStyle::SE_CheckBoxContents);
      } else if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        Indicated(radio, QStyle::SE_RadioButtonContents);
      } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        Title(group);
      } else if (const auto* header = qobject_cast<const QHeaderView*>(control)) {
        if (header->isVisibleTo(header->parentWidget())) Header(header);
      }
    }
  }

  // The lines of a list, each in the width its view shows without scrolling sideways, less the
  // item's text margins. A line of one character repeated is a rule meant to run across the
  // whole box, and is left out.
  void Lines(const QListWidget* list) {
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room = list->viewport()->width() - 2 * margin;
    for (int i = 0; i < list->count(); ++i) {
      const QString line = list->item(i)->text();
      if (line.isEmpty() || line == QString(line.size(), line.front())) continue;
      Measure(list, line, list->fontMetrics().horizontalAdvance(line), room);
    }
  }

  // A one-line box: its text inside the style's contents rectangle less the box's margins.
  void Line(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    const QMargins margins = edit->textMargins();
    const int own_margin = 2;  // QLineEdit's, on each side of its text
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
        margins.left() - margins.right() - 2 * own_margin;
    Measure(edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()), room);
  }

 private:
  static QString Name(const QWidget* control, const QString& text) {
    const QString kind = QString::fromLatin1(control->metaObject()->className());
    return control->objectName().isEmpty()
               ? QStringLiteral("%1 \"%2\"").arg(kind, text)
               : QStringLiteral("%1 %2").arg(kind, control->objectName());
  }

  void Measure(const QWidget* control, const QString& text, int width, int room) {
    checked << text;
    if (width > room)
      misfits << QStringLiteral("%1: \"%2\" is %3 px wide, its room %4 px")
                     .arg(Name(control, text), text)
                     .arg(width)
                     .arg(room);
  }

  // A push button's room is what the style leaves of it round a label: the margins it adds to
  // a text wide enough that no minimum width of its own applies.
  void Button(const QPushButton* button) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features = QStyleOptionButton::None;
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (button->isFlat()) option.features |= QStyleOptionButton::Flat;
    const int wide = 1000;
    const QSize asked = button->style()->sizeFromContents(
        QStyle::CT_PushButton, &option, QSize(wide, button->fontMetrics().height()), button);
    Measure(button, button->text(), button->fontMetrics().horizontalAdvance(button->text()),
            button->contentsRect().width() - (asked.width() - wide));
  }

  // A check box or radio button: what lies right of its indicator.
  void Indicated(const QAbstractButton* button, QStyle::SubElement contents) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    Measure(button, button->text(), button->fontMetrics().horizontalAdvance(button->text()),
            button->style()->subElementRect(contents, &option, button).width());
  }

  void Label(const QLabel* label) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        Qt::mightBeRichText(label->text()))
      return;
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) {
      Measure(label, label->text(), metrics.horizontalAdvance(label->text()), room.width());
      return;
    }
    // A wrapped label grows downward: its lines must fit its height, and each word its width.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
    checked << label->text();
    if (needed.height() > room.height())
      misfits << QStringLiteral("%1: \"%2\" needs %3 px of height, its room %4 px")
                     .arg(Name(label, label->text()), label->text())
                     .arg(needed.height())
                     .arg(room.height());
    for (const QString& word : label->text().split(' ', Qt::SkipEmptyParts))
      Measure(label, word, metrics.horizontalAdvance(word), room.width());
  }

  // A group title must end inside the box, short of its frame's right line. Leading blanks
  // place a title; trailing ones show nothing, so they may run past the frame.
  void Title(const QGroupBox* box) {
    if (box->title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    QString shown = box->title();
    while (shown.endsWith(' ')) shown.chop(1);
    Measure(box, box->title(), box->fontMetrics().horizontalAdvance(shown),
            box->width() - 1 - title.left());
  }

  // The title row of a table: each section's label inside the style's label rectangle. A
  // header that highlights the sections of the selection draws them bold, and a whole-row
  // selection takes in every column; the header does not elide, so a label too wide is cut at
  // both ends.
  void Header(const QHeaderView* header) {
    QFont drawn = header->font();
    if (header->highlightSections()) drawn.setBold(true);
    const QFontMetrics metrics(drawn);
    for (int section = 0; section < header->count(); ++section) {
      const QString text =
          header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      QStyleOptionHeader option;
      option.initFrom(header);
      option.orientation = header->orientation();
      option.section = section;
      option.text = text;
      if (header->highlightSections()) option.state |= QStyle::State_On;
      const int start = header->sectionViewportPosition(section);
      option.rect = header->orientation() == Qt::Horizontal
                        ? QRect(start, 0, header->sectionSize(section), header->height())
                        : QRect(0, start, header->width(), header->sectionSize(section));
      const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
      Measure(header, text, metrics.horizontalAdvance(text), label.width());
    }
  }
};
