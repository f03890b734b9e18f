"""A PulseAudio of the caller's own, on a socket of its own with one null
output, whose monitor is recorded: for the tests that listen to the program
and for the benchmark that times its sounds. Every read of the recording is
stamped on the monotonic clock as it arrives."""

import os
import subprocess
import tempfile
import threading
import time
from array import array

from xclient import die_with_parent

RATE = 48000
# Seconds for the server and the recording to come up on a loaded machine.
START_SECONDS = 30.0


class SoundServer:
    """PulseAudio with the null output "morvane"; `error` is what its waits raise."""

    def __init__(self, error=RuntimeError, log="pulseaudio.log"):
        self.error = error
        self.log_path = log
        self.dir = tempfile.TemporaryDirectory(prefix="morvane-pulse-")
        self.address = f"unix:{self.dir.name}/native"
        self.server = None
        self.recorder = None
        self.log = None
        self.samples = bytearray()
        # (frames recorded so far, monotonic time) after each read.
        self.arrivals = []
        self.lock = threading.Lock()

    def start(self):
        env = dict(os.environ, HOME=self.dir.name, XDG_RUNTIME_DIR=self.dir.name,
                   PULSE_RUNTIME_PATH=self.dir.name)
        self.log = open(self.log_path, "wb")
        self.server = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr",
             "-L", f"module-native-protocol-unix socket={self.dir.name}/native auth-anonymous=1",
             "-L", f"module-null-sink sink_name=morvane rate={RATE} channels=2"],
            env=env, stdout=subprocess.DEVNULL, stderr=self.log, preexec_fn=die_with_parent)
        deadline = time.monotonic() + START_SECONDS
        while subprocess.run(["pactl", "-s", self.address, "info"], capture_output=True).returncode != 0:
            if self.server.poll() is not None or time.monotonic() > deadline:
                raise self.error(f"the sound server did not start (see {self.log_path})")
            time.sleep(0.05)  # polling interval of the condition
        return self

    def record(self, latency_ms=10):
        self.recorder = subprocess.Popen(
            ["parec", "-s", self.address, "-d", "morvane.monitor", "--raw", "--format=s16le",
             f"--rate={RATE}", "--channels=2", f"--latency-msec={latency_ms}"],
            stdout=subprocess.PIPE, bufsize=0, preexec_fn=die_with_parent)
        threading.Thread(target=self._read, daemon=True).start()
        self.wait("the recording to run", lambda: self.frames() > RATE // 10)

    def _read(self):
        fd = self.recorder.stdout.fileno()
        while chunk := os.read(fd, 4096):
            now = time.monotonic()
            with self.lock:
                self.samples += chunk
                self.arrivals.append((len(self.samples) // 4, now))

    def frames(self):
        with self.lock:
            return len(self.samples) // 4

    def pcm(self, since):
        """The recording's samples from frame `since` on, interleaved left first."""
        with self.lock:
            return array("h", bytes(self.samples[since * 4:len(self.samples) // 4 * 4]))

    def energy(self, since):
        """(left, right) sums of squares of the recording from frame `since` on."""
        pcm = self.pcm(since)
        return sum(v * v for v in pcm[0::2]), sum(v * v for v in pcm[1::2])

    def first_loud(self, since, level):
        """The frame of the first sample after frame `since` louder than `level`, or None."""
        pcm = self.pcm(since)
        at = next((i for i, v in enumerate(pcm) if abs(v) > level), None)
        return None if at is None else since + at // 2

    def arrived(self, frame):
        """When the read that brought frame `frame` returned."""
        with self.lock:
            return next(when for count, when in self.arrivals if count > frame)

    def wait(self, what, condition, timeout=START_SECONDS):
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            if time.monotonic() > deadline:
                raise self.error(f"timed out waiting for {what}")
            time.sleep(0.02)  # polling interval of the condition
        return result

    def stop(self):
        for proc in (self.recorder, self.server):
            if proc and proc.poll() is None:
                proc.kill()
                proc.wait()
        self.recorder = self.server = None

    def close(self):
        self.stop()
        if self.log:
            self.log.close()
        self.dir.cleanup()
