#include "ui/sound/Sound.h"

#include "ui/controls/Settings.h"

#include "ui/motion/Motion.h"
#include "ui/sound/AudioOut.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <cstdio>

namespace {

const QString SoundKey = "dzwiek";
const QString AudioLibrary = "libmorvane_audio.so";

// Installed in the library folder of the package; built beside the program.
TOpenAudio FindAudio()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& path : {here + "/../lib/morvane/" + AudioLibrary, here + "/" + AudioLibrary}) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        if (auto open = reinterpret_cast<TOpenAudio>(library.resolve("MorvaneOpenAudio")))
            return open;
        std::fprintf(stderr, "morvane: %s; playing in silence\n", qPrintable(library.errorString()));
        return nullptr;
    }
    std::fputs("morvane: no sound library; playing in silence\n", stderr);
    return nullptr;
}

std::shared_ptr<const TPcm> Made(TPcm pcm)
{
    return std::make_shared<const TPcm>(std::move(pcm));
}

} // namespace

TSound::TSound(QObject* parent, TSettings& settings)
    : QObject(parent), settings_(settings), on_(settings.Switch(SoundKey))
{
    // Not in the way of the window's start.
    if (on_)
        QTimer::singleShot(0, this, &TSound::Open);
}

TSound::~TSound() = default;

void TSound::SetOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    settings_.SetSwitch(SoundKey, on);
    if (on)
        Open();
}

void TSound::Open()
{
    if (opened_)
        return;
    opened_ = true;
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 6; ++row)
            for (int player = 1; player <= 2; ++player)
                discs_[static_cast<std::size_t>(((column - 1) * 6 + row - 1) * 2 + player - 1)] =
                    Made(DiscSound(column, row, player));
    win_ = Made(WinSound());
    draw_ = Made(DrawSound());
    refusal_ = Made(RefusalSound());
    if (const TOpenAudio open = FindAudio())
        out_.reset(open(SampleRate));
}

void TSound::Landed(const TLanding& landing)
{
    if (landing.column < 1 || landing.column > 7 || landing.row < 1 || landing.row > 6)
        return;
    Play(discs_[static_cast<std::size_t>(((landing.column - 1) * 6 + landing.row - 1) * 2 + (landing.player == 1 ? 0 : 1))]);
    if (landing.end == TLanding::TEnd::Win)
        Play(win_);
    else if (landing.end == TLanding::TEnd::Draw)
        Play(draw_);
}

void TSound::Refused()
{
    Play(refusal_);
}

void TSound::Play(const std::shared_ptr<const TPcm>& pcm)
{
    if (on_ && out_)
        out_->Play(pcm);
}
