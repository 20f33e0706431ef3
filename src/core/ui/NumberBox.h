#pragma once
// The boxes of dialogs that take a number. A box is declared once with the
// rule of the field its number goes to (core/TypedNumber.h) and read the one
// way when the dialog hands its values on, so that every dialog takes and
// refuses what the position editor does:
//  1. "," reads as ".", surplus decimals are rounded, a minus before a zero is
//     dropped; letters, "1e3", blanks inside and a second point are refused.
//  2. A refused text is shown in one warning box under the caption,
//     "Значение "abc" поля … не является числом", the field named by the rule
//     or, when the rule names none, by the box as a person knows it
//     (`BoxName`); the box then gets the focus with its text selected and the
//     reader answers nothing: the caller stores nothing, the value stays.
//  3. The empty text is refused unless the rule gives it a meaning.
//
//    numberbox::Declare(AllTimeEdit1, TypedNumber{});
//    ...
//    const std::optional<QString> text = numberbox::Text(AllTimeEdit1, windowTitle());
//    if (!text)
//        return; // refused and shown
//
// May call: TypedNumber, the message service.

#include "core/TypedNumber.h"

#include <QString>

#include <optional>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace numberbox {

// `box` takes numbers under `rule`.
void Declare(QLineEdit* box, const TypedNumber& rule);
// The rule `box` was declared with, its field named (2.); nullopt for a box
// of text.
std::optional<TypedNumber> Rule(const QLineEdit* box);
// The declared boxes of `dialog` in the order they were made.
QList<QLineEdit*> Boxes(const QWidget* dialog);

// The text to store (TypedNumber::Check) of a declared box; refused: nullopt
// after the box and the focus (2.).
std::optional<QString> Text(QLineEdit* box, const QString& caption);
// The value of Text (0 for an empty text the rule takes).
std::optional<long double> Value(QLineEdit* box, const QString& caption);
// Every declared box of `dialog` that is enabled and shown, checked in turn:
// false at the first refusal (shown as in 2.).
bool AllTaken(QWidget* dialog, const QString& caption);
// AllTaken, each box taken showing the text to store.
bool AllStored(QWidget* dialog, const QString& caption);

// `rule` for the cells of `grid`'s `column`: its field named by the column's
// heading when it names none.
TypedNumber ColumnRule(const QAbstractItemView* grid, int column, TypedNumber rule);
// A number typed into a cell of `grid`'s `column`, under ColumnRule: the text
// to store, or nullopt after the refusal's box (2.); the caller shows the
// stored value again.
std::optional<QString> CellText(const QAbstractItemView* grid, int column, TypedNumber rule, const QString& typed,
                                const QString& caption);

} // namespace numberbox
