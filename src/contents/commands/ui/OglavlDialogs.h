#pragma once
// The Qt dialogs behind the contents commands' port.

#include "collections/ui/ContentsChooserPorts.h"
#include "contents/commands/OglavlDialogPort.h"

class QWidget;
class TForm1;
class TransportServices;

class OglavlDialogs : public OglavlDialogPort {
public:
    // chooser: the ports of the contents chooser it runs.
    OglavlDialogs(TForm1& form, QWidget* owner, const ContentsChooserPorts& chooser)
        : m_form(form), m_owner(owner), m_chooser(chooser)
    {
    }

    bool runFilterSettings(const QString& baseFolder, const QString& baseType, bool& mode,
                           KnigaFilterSettings& settings) override;
    int runFindInOglavlenie(QString& text, char& vid, bool continueAllowed) override;
    bool runModifOglav(ModifOglavSettings& settings, const QString& subType) override;
    bool runSortNodeByCode(const QString& iniFile, bool& allNodes, bool& allChildren) override;
    int runSelectOglavlenie(bool acceptAny, bool& contentsChanged) override;
    bool runSelectEdIzm(const QString& name, QByteArray& kei, QString& chosenName) override;
    bool editOglavlParameters(WKnigaID& kniga) override;
    bool editTable(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, QString& kod,
                   QString& name) override;

    // The filter's picker of a transport calculation; null leaves its "..." off.
    TransportServices* Transport = nullptr;

private:
    TForm1& m_form;
    QWidget* m_owner;
    ContentsChooserPorts m_chooser;
};
