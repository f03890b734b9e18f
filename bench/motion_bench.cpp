// The falling disc's frames and their cost on the offscreen platform: for
// a fall into each row, the frames drawn and the main thread's busy time
// a frame (all its work between two waits, the paint included) beside the
// screen's frame time. Then, given the sound library and a sound server,
// the time a disc's sound takes to hand over in the click's path.
//
// Usage: motion_bench [AUDIO_LIBRARY]

#include "core/game.h"
#include "ui/main/Modul1.h"
#include "ui/motion/Motion.h"
#include "ui/sound/AudioOut.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLibrary>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

namespace {

struct TBusy {
    QElapsedTimer clock;
    qint64 since = 0;
    qint64 busy = 0;
};

void Falls(TForm1& form)
{
    TBusy busy;
    busy.clock.start();
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { busy.since = busy.clock.nsecsElapsed(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                     [&] { busy.busy += busy.clock.nsecsElapsed() - busy.since; });
    int frames = 0;
    QObject::connect(&form.Motion(), &TMotion::FrameDrawn, [&](double, int) { ++frames; });
    const double frameMs = 1000.0 / form.screen()->refreshRate();
    std::printf("falls at %dx%d (cell %d px), screen frame %.1f ms\n", form.width(), form.height(),
                form.DrawingSizes().CellSize, frameMs);
    std::printf("%4s %7s %8s %14s\n", "row", "frames", "fall ms", "busy ms/frame");
    for (int row = 6; row >= 1; --row) {
        std::vector<double> perFrame;
        qint64 fallNs = 0;
        for (int column = 1; column <= 7; ++column) {
            form.Motion().SetOn(false);
            form.Game().StartSeries();
            for (int n = 1; n < row; ++n)
                form.Game().Drop(column);
            form.Motion().SetOn(true);
            frames = 0;
            busy.busy = 0;
            QElapsedTimer fall;
            fall.start();
            QEventLoop landed;
            QObject::connect(&form.Motion(), &TMotion::Landed, &landed, &QEventLoop::quit);
            form.Motion().Drop([&] { form.Game().Drop(column); }, true);
            if (form.Motion().Falling())
                landed.exec();
            fallNs += fall.nsecsElapsed();
            perFrame.push_back(static_cast<double>(busy.busy) / 1e6 / std::max(1, frames));
        }
        std::printf("%4d %7d %8.1f %7.2f (max %.2f)\n", row, frames, static_cast<double>(fallNs) / 7e6,
                    std::accumulate(perFrame.begin(), perFrame.end(), 0.0) / 7,
                    *std::max_element(perFrame.begin(), perFrame.end()));
    }
}

void SoundHandOver(const char* library)
{
    auto open = reinterpret_cast<TOpenAudio>(QLibrary(library).resolve("MorvaneOpenAudio"));
    std::unique_ptr<TAudioOut> out(open ? open(SampleRate) : nullptr);
    if (!out) {
        std::printf("sound: no sound server, not measured\n");
        return;
    }
    std::vector<std::shared_ptr<const TPcm>> sounds;
    for (int column = 1; column <= 7; ++column)
        sounds.push_back(std::make_shared<const TPcm>(DiscSound(column, 1, 1)));
    std::vector<double> us;
    for (int n = 0; n < 50; ++n) {
        QElapsedTimer clock;
        clock.start();
        out->Play(sounds[static_cast<std::size_t>(n % 7)]);
        us.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3);
        QTest::qWait(60);
    }
    std::sort(us.begin(), us.end());
    std::printf("sound: a disc's sound handed over in %.0f us (median), %.0f us (max)\n", us[us.size() / 2],
                us.back());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    {
        TForm1 form([] { return 0; });
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return 1;
        Falls(form);
    }
    if (argc > 1)
        SoundHandOver(argv[1]);
    return 0;
}
