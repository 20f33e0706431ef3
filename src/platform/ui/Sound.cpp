/*
 * Keeps the installed sound service in a global pointer and substitutes one that plays nothing
 * while it is null.
 */
#include "platform/ui/Sound.h"

namespace ui {
namespace {

class SilentSound final : public SoundService {
public:
    void play(const QString&) override {}
};

SoundService* g_sound = nullptr;

} // namespace

SoundService& sound()
{
    static SilentSound silent;
    return g_sound ? *g_sound : silent;
}

void installSound(SoundService* service)
{
    g_sound = service;
}

} // namespace ui
