#pragma once
// The work-kinds dialog as its callers run it; the Qt dialog implements it in
// pricing/ui, tests script it.

#include "pricing/VariantRabot.h"

class VariantRabotPort {
public:
    virtual ~VariantRabotPort() = default;
    // Shows the work kinds of the base, starting from variant; 1 with variant
    // replaced after "Далее" (or at once, the variant unchanged, when the base
    // has no "nrsp_var.dbf"), 0 after "Назад" or Esc, -1 after "Отменить".
    // The ticks are written through run, the caller's command.
    virtual int runVariantRabotDialog(QString& variant, const QString& baseFolder, const QString& baseType,
                                      const VariantRabot::WriteRunner& run) = 0;
};
