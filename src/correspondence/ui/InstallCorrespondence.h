#pragma once
// Connects "1. Просмотр и редактирование файла соответствия ресурсов..."
// (ViewFileSootResursItem1, under "Работа с НБ Ruvudoduv"): the chooser of
// correspondence tables in its editing mode over the open base's list and the
// shared list of its dictionaries folder; provides the port SootFileEditor
// (the editor TFileSootResursDialog1 against the second base of [Install2]
// and [Rayon2]) and the port SecondBaseChooser ("Выбор НБ" in its one-base
// mode over the window's base and region choosers).

#include "copypaste/PastePorts.h"
#include "correspondence/CorrespondencePorts.h"
#include "correspondence/SootResProtocol.h"
#include "ground/HandedLater.h"
#include "indices/NrSpVariantChooser.h"
#include "menus/ProtocolToolWindowPort.h"
#include "platform/base/Publisher.h"
#include "priceimport/SootFileEditor.h"
#include "secondbase/SecondBaseChooser.h"

#include <functional>

class OpenBaseDialogPort;
class TProtocolToolWindow1;
class PricesDialogPort;
class Protocols;
class TForm1;
class TForm1View;
class TForm1Window;
class QWidget;

// paste: the paste's ports, handed later (the calculation installs after it).
void InstallCorrespondence(TForm1Window& window, const CorrespondencePorts& ports,
                           const HandedLater<PastePorts>& paste);

// The command behind the item, editing a table through editor; nothing
// without an open base.
void ViewFileSootResursItem1Click(TForm1& form, QWidget* owner, SootFileEditor& editor);
// "4.1.2 Составные показатели материалов": the regions chosen, the split run
// with a progress window, the protocol shown when it has lines, else
// "Расчет закончен!"; nothing after a cancel.
void RunMaterialItem1Click(TForm1& form, QWidget* owner, Protocols& protocols);
// "9. Расчитать и внести в НБ процент ЗСР": the protocol shown when it has lines.
void RunZSRItem1Click(TForm1& form, Protocols& protocols);
// "2.1 Внести цены заново..." (continueRun false: the chooser first) and
// "2.2 Продолжить внесение цен..." (the stored choice, the chooser only when
// it fails the chooser's checks): the options, the question, the transfer
// with a progress window and the correspondence dialog per disagreeing pair,
// the closing box, the protocol when it has lines.
void SetCenaForOthersNB(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions, Protocols& protocols,
                        QWidget* owner, bool continueRun);

class SootFileEditorDialogs : public SootFileEditor {
public:
    SootFileEditorDialogs(TForm1& form, TForm1View& view, QWidget* owner, const CorrespondencePorts& ports)
        : m_form(form), m_view(view), m_owner(owner), m_ports(ports)
    {
    }
    void editSootFile(const QString& path, bool reverse) override;

private:
    TForm1& m_form;
    TForm1View& m_view;
    QWidget* m_owner;
    CorrespondencePorts m_ports;
};

class SecondBaseChooserDialogs : public SecondBaseChooser {
public:
    SecondBaseChooserDialogs(TForm1& form, QWidget* owner, PricesDialogPort& regions)
        : m_form(form), m_owner(owner), m_regions(regions)
    {
    }
    bool chooseSecondBase(SecondBase& second) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    PricesDialogPort& m_regions;
};

// The correspondence tool window, made at start-up, behind "3.1 Создать
// протокол...", "3.2 Просмотр протокола..." and the positions popup's
// "Заменить цены и добавить в файл соответствия"; closed when a base opens
// or closes.
class ProtocolToolWindowCommands : public ProtocolToolWindowPort {
public:
    // How a source base is chosen ("Выбор НБ" in its one-base mode); false: cancelled.
    using ChooseSource = std::function<bool(SecondBase& source)>;
    ProtocolToolWindowCommands(TForm1& form, TProtocolToolWindow1& window, QWidget* main, ChooseSource choose);

    bool IsProtocolWindowVisible() const override;
    // "3.1": the window closed, the source chosen (preselected from and
    // written back to protocol_sootetal.ini), the kinds in the options
    // dialog, the list made with a progress window, the window shown.
    void MakeProtokolResursFromOthersNBItem1Click();
    // "3.2": the source of protocol_soot_res.ini, the chooser first when it
    // is refused (written back then), the window shown over the list.
    void ReadProtokolResursFromOthersNBItem1Click();
    // The positions popup: the current position's prices replaced from the
    // window's current list row, the pair added.
    void ReplaceCenaAndAddingInFileSootItem1Click();
    TProtocolToolWindow1& Window() { return m_window; }

private:
    bool showWindow(const SecondBase& source);

    TForm1& m_form;
    TProtocolToolWindow1& m_window;
    QWidget* m_main;
    ChooseSource m_choose;
    Subscription m_follow;
};

// The port NrSpVariantChooser: TSelectFileNR_SP1 over the base's nrspcmnt.dbf.
class NrSpVariantDialogs : public NrSpVariantChooser {
public:
    NrSpVariantDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    Choice chooseNrSpVariant(const QString& baseFolder, const QString& preselect) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
