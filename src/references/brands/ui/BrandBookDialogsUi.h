#pragma once
// The widgets behind BrandBookDialogs: the base chooser, the collection
// chooser, the positions list in collection mode, the factory prices and the
// code list.

#include "references/brands/BrandBookDialogs.h"

class Navigator;
class Protocols;
class QWidget;
class TForm1;
class TForm1Controls;
class TForm1View;

class BrandBookDialogsUi : public BrandBookDialogs {
public:
    // protocols and navigator serve the contents choosers of the collection
    // chooser and of the positions list.
    BrandBookDialogsUi(TForm1& form, TForm1View& view, TForm1Controls& controls, Protocols& protocols,
                       Navigator& navigator, QWidget* owner)
        : m_form(form), m_view(view), m_controls(controls), m_protocols(protocols), m_navigator(navigator),
          m_owner(owner)
    {
    }
    int runSelectNormBase() override;
    int runSelectSbornik(bool chooseOnly) override;
    bool runViewCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QString& header,
                           PositionKey& chosen) override;
    void runCenaZavod(const QString& setFolder, const QByteArray& metka) override;
    bool runEditTwoColumns(const QString& caption, dbf::Table& table, const QString& codeTag, const QString& nameTag,
                           const CodeUsers& users, QByteArray& kod) override;

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    Protocols& m_protocols;
    Navigator& m_navigator;
    QWidget* m_owner;
};
