#pragma once
// Wrappers of the spreadsheet application's automation objects, called by
// member name. Each class holds one automation value; the application behind
// it is the workbook layer's (platform/workbook/Automation.h), so a check can
// build a workbook, write cells and show it to the user in the desktop's
// spreadsheet program.
//
// Every call goes through Get, Set or Proc of CxVariant. A failing call raises
// EAbort with the text
//   "Тип = " <exception class> "  Причина Excel Get = " <message> "  " <member>
//   ["  p=" <argument>] or ["  pA=" <first> "  pB=" <second>]
// ("Set" or "Proc" in place of "Get" by the primitive).

#include "platform/workbook/Automation.h"

#include <QString>

namespace xExcel {

using workbook::AutoValue;

class CxVariant {
public:
    CxVariant() = default;
    CxVariant(const AutoValue& value) : m_value(value) {}

    // Property read, property write and method call, with the failure wrapping.
    AutoValue Get(const QString& name);
    AutoValue Get(const QString& name, const AutoValue& p);
    AutoValue Get(const QString& name, const AutoValue& pA, const AutoValue& pB);
    void Set(const QString& name, const AutoValue& value);
    void Proc(const QString& name);
    void Proc(const QString& name, const AutoValue& p);
    void Proc(const QString& name, const AutoValue& pA, const AutoValue& pB);
    // A two-argument property read whose failure passes unchanged.
    AutoValue GetProperty2(const QString& name, const AutoValue& pA, const AutoValue& pB);
    // "Count" of a collection.
    int Count();
    int GetCount() { return Count(); }

    const AutoValue& Variant() const { return m_value; }

protected:
    AutoValue m_value;
};

class CxFont : public CxVariant {
public:
    using CxVariant::CxVariant;
    void SetName(const QString& name);
    void SetSize(int size);
};

class CxRange : public CxVariant {
public:
    using CxVariant::CxVariant;
    // Writes the text as if typed (a number text becomes a number); with cut,
    // a text over 255 characters is cut to 252 and "...".
    void SetFormulaR1C1(const QString& text, bool cut);
    // The width of the whole column (columns) of the range, in characters.
    void SetColumnWidth(double width);
};

class CxWorksheet : public CxVariant {
public:
    using CxVariant::CxVariant;
    // The cell of that row and column (from 1).
    CxRange Cells(int row, int column);
    CxRange GetCells(int row, int column) { return Cells(row, column); }
};

class CxWorksheets : public CxVariant {
public:
    using CxVariant::CxVariant;
    CxWorksheet Item(int index);
    CxWorksheet GetItem(int index) { return Item(index); }
    // A new last sheet (sheet 1 is activated again when there were sheets).
    CxWorksheet Add();
};

class CxStyle : public CxVariant {
public:
    using CxVariant::CxVariant;
    CxFont Font();
    CxFont GetFont() { return Font(); }
};

class CxWorkbook : public CxVariant {
public:
    using CxVariant::CxVariant;
    CxWorksheets Worksheets();
    CxWorksheets GetWorksheets() { return Worksheets(); }
    CxStyle Styles(const QString& name);
    CxStyle GetStyle(const QString& name) { return Styles(name); }
    void SetSaved(bool saved);
    void Close(bool saveChanges);
};

class CxWorkbooks : public CxVariant {
public:
    using CxVariant::CxVariant;
    CxWorkbook Add();
    CxWorkbook Item(int index);
    CxWorkbook GetItem(int index) { return Item(index); }
};

class CxExcel : public CxVariant {
public:
    using CxVariant::CxVariant;
    CxExcel() = default;
    CxExcel(const CxExcel&) = default;
    CxExcel& operator=(const CxExcel&) = default;
    ~CxExcel() { Release(); }

    // Starts a new application, not visible.
    bool Create();
    // Lets go of the application object.
    bool Release();
    // Showing the application shows its workbooks in the desktop's program.
    void SetVisible(bool visible);
    CxWorkbooks Workbooks();
    CxWorkbooks GetWorkbooks() { return Workbooks(); }
    QString GetDecimalSeparator();
    void Quit();
};

} // namespace xExcel
