#pragma once
// The composition root: one install call per subsystem, in layer order, each
// handed the ports it uses; it throws MissingPort (ground/PortTable.h) naming
// each port some install requires and none provides.

#include "adjustments/AdjustmentsPorts.h"
#include "calculation/ui/CalculationPorts.h"
#include "checks/CheckPorts.h"
#include "collections/ui/SbornikPorts.h"
#include "comparison/ComparisonPorts.h"
#include "contents/KnigaPorts.h"
#include "copypaste/CopyPastePorts.h"
#include "copypaste/ExchangePorts.h"
#include "correspondence/CorrespondencePorts.h"
#include "editor/EditorPorts.h"
#include "editor/ui/PositionEditorAids.h"
#include "edits/EditsPorts.h"
#include "indices/IndicesPorts.h"
#include "navigation/ui/ViewPorts.h"
#include "openbase/OpenBasePorts.h"
#include "pricechecks/ui/PriceCheckPorts.h"
#include "priceimport/PriceImportPorts.h"
#include "references/ReferencesPorts.h"
#include "regions/ui/PricesPorts.h"
#include "secondbase/SecondBasePorts.h"
#include "transport/TransportPorts.h"
#include "viewer/ui/ViewerPorts.h"
#include "whereused/WhereUsedPorts.h"

class PortTable;
class TForm1Window;
struct UndoPorts; // copypaste/ui/InstallCopyPaste.h, which hands it to the undo

void InstallSubsystems(TForm1Window& window);

// Each subsystem's ports, from those the installs before it provided (the
// checks' with the window's own file question); each throws MissingPort
// naming every required one that is missing.
CheckPorts PortsOfChecks(const PortTable& ports, NrSpFileChoice& nrSpFile);
EditingBooks BooksOfEditing(const PortTable& ports);
EditorPorts PortsOfEditor(const PortTable& ports);
PositionEditorAids AidsOfPositionEditor(const PortTable& ports);
EditsPorts PortsOfEditing(const PortTable& ports);
EditsLatePorts LatePortsOfEditing(const PortTable& ports);
IndicesPorts PortsOfIndices(const PortTable& ports);
ViewPorts PortsOfView(const PortTable& ports);
KnigaPorts PortsOfKniga(const PortTable& ports);
SbornikPorts PortsOfSbornik(const PortTable& ports);
ViewerPorts PortsOfViewer(const PortTable& ports);
OpeningPorts PortsOfOpening(const PortTable& ports);
OpenBasePorts PortsOfOpenBase(const PortTable& ports);
ExchangePorts PortsOfExchange(const PortTable& ports);
PastePorts PortsOfPaste(const PortTable& ports);
CopyPastePorts PortsOfCopyPaste(const PortTable& ports);
UndoPorts PortsOfUndo(const PortTable& ports);
ViewEditorPorts PortsOfViewEditor(const PortTable& ports);
CorrespondencePorts PortsOfCorrespondence(const PortTable& ports);
ComparisonPorts PortsOfComparison(const PortTable& ports);
SecondBasePorts PortsOfSecondBase(const PortTable& ports);
WhereUsedPorts PortsOfWhereUsed(const PortTable& ports);
ReferencesPorts PortsOfReferences(const PortTable& ports);
BasAdjustPorts PortsOfBasAdjust(const PortTable& ports);
PriceCheckPorts PortsOfPriceChecks(const PortTable& ports);
TransportPorts PortsOfTransport(const PortTable& ports);
PriceImportPorts PortsOfPriceImport(const PortTable& ports);
PricesPorts PortsOfPrices(const PortTable& ports);
CalculationPorts PortsOfCalculation(const PortTable& ports);
