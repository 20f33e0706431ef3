#pragma once
// Sounds of the program (the chat's message sound). The application installs
// the Qt implementation, which plays a WAV file without waiting; tests install
// RecordingSound. A missing file or no audio device stays silent. Qt Core only.

#include <QString>
#include <QStringList>

namespace ui {

class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts playing the file and returns at once.
    virtual void play(const QString& file) = 0;
};

// The installed service; a silent one stands in until one is installed.
SoundService& sound();
// Installs a service (not owned); nullptr restores the silent stand-in.
void installSound(SoundService* service);

// Records every file it was asked to play.
class RecordingSound final : public SoundService {
public:
    void play(const QString& file) override { played.append(file); }
    QStringList played;
};

// Installs a RecordingSound for the object's lifetime.
class ScopedRecordingSound {
public:
    ScopedRecordingSound() { installSound(&sound); }
    ~ScopedRecordingSound() { installSound(nullptr); }
    ScopedRecordingSound(const ScopedRecordingSound&) = delete;
    ScopedRecordingSound& operator=(const ScopedRecordingSound&) = delete;
    RecordingSound sound;
};

} // namespace ui
