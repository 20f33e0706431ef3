#pragma once
// The dialogs of other subsystems the position editor opens from its
// buttons, handed by the composition root; one left null (a smaller world)
// keeps its button off.

class CapacityRanges;
class Machinists;
class NormaPricing;
class NormAttributes;
class TransportServices;
class WorkKindCodes;

struct PositionEditorAids {
    NormAttributes* attributes = nullptr; // "Прочие затраты", "Показатели  и  ТХ", " Прочие ресурсы"
    CapacityRanges* capacities = nullptr;   // F9, the capacity ranges
    Machinists* machinists = nullptr;       // F8, the machinists' labour
    WorkKindCodes* workKinds = nullptr;     // the "..." beside the work-kind code
    TransportServices* transport = nullptr; // the transport calculation of a material
    NormaPricing* pricing = nullptr;        // overhead and profit from the labour of the rates
};
