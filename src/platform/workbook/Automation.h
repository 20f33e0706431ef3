#pragma once
// The spreadsheet application as an automation server: objects reached by
// member name, the way a late-bound client drives them. It stands in for the
// spreadsheet program's own automation interface, over the workbook layer.
//
// Objects and the members they answer (names compared without case):
//   Application  get Workbooks, Visible, Version, International(3);
//                set Visible; call Quit
//   Workbooks    get Count, Item(i), Add; call Add
//   Workbook     get Worksheets, Styles(name), Name, Saved; set Saved;
//                call Close([save]), SaveAs(path)
//   Worksheets   get Count, Item(i), Add([before], [after]); call Add(...)
//   Worksheet    get Cells(row, column), Name, Index; call Activate
//   Range        get EntireColumn, Value, Row, Column;
//                set FormulaR1C1, Value, ColumnWidth
//   Style        get Font, Name ("Normal" is the one style)
//   Font         get/set Name, Size
// Indexes count from 1. Making the application visible writes each open
// workbook to a new temporary .xlsx file and opens it with the desktop's
// default program (ui::openDocument). Every failure is an EOleException:
// an unknown member, a wrong argument, a closed workbook, a failed write.

#include "platform/base/Exceptions.h"

#include <QList>
#include <QString>

#include <memory>

// The failure of an automation call.
class EOleException : public ELocException {
public:
    using ELocException::ELocException;
};

namespace workbook {

class AutoObject;

// One automation value.
class AutoValue {
public:
    enum class Type { Empty, Integer, Boolean, Double, String, Missing, Object };

    AutoValue() = default;
    AutoValue(int value) : m_type(Type::Integer), m_number(value) {}
    AutoValue(bool value) : m_type(Type::Boolean), m_number(value ? 1 : 0) {}
    AutoValue(double value) : m_type(Type::Double), m_number(value) {}
    AutoValue(const QString& value) : m_type(Type::String), m_text(value) {}
    AutoValue(const char*) = delete;
    AutoValue(std::shared_ptr<AutoObject> object);
    // The mark of an omitted optional argument.
    static AutoValue missing();

    Type type() const { return m_type; }
    bool isObject() const { return m_type == Type::Object; }
    // Requires: isObject().
    AutoObject& object() const { return *m_object; }

    // Conversions as automation makes them; an EOleException ("Несоответствие
    // типа.") when the value has none. Numbers as texts use the general format.
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;

private:
    Type m_type = Type::Empty;
    double m_number = 0;
    QString m_text;
    std::shared_ptr<AutoObject> m_object;
};

class AutoObject {
public:
    virtual ~AutoObject() = default;
    virtual AutoValue get(const QString& member, const QList<AutoValue>& args) = 0;
    virtual void set(const QString& member, const AutoValue& value) = 0;
    virtual void call(const QString& member, const QList<AutoValue>& args) = 0;
};

// A new application: no workbooks, not visible.
std::shared_ptr<AutoObject> createApplication();

} // namespace workbook
