#pragma once

#include "ui/sound/Synth.h"

#include <QObject>

#include <array>
#include <memory>

class TAudioOut;
class TSettings;
struct TLanding;

// The game's sounds: a disc landing, the game's end, input that did
// nothing. The sounds are made and the sound card opened when sound is
// first on; without a sound card the game plays on in silence.
class TSound : public QObject {
    Q_OBJECT
public:
    // Whether the game sounds is remembered in `settings`; off unless turned on.
    TSound(QObject* parent, TSettings& settings);
    ~TSound() override;

    bool On() const { return on_; }
    // Remembered for the next run.
    void SetOn(bool on);
    void Landed(const TLanding& landing);
    void Refused();

private:
    void Open();
    void Play(const std::shared_ptr<const TPcm>& pcm);

    TSettings& settings_;
    bool on_;
    bool opened_ = false;
    std::unique_ptr<TAudioOut> out_;
    // By column, row and player.
    std::array<std::shared_ptr<const TPcm>, 7 * 6 * 2> discs_;
    std::shared_ptr<const TPcm> win_;
    std::shared_ptr<const TPcm> draw_;
    std::shared_ptr<const TPcm> refusal_;
};
