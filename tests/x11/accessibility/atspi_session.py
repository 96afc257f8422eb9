"""A desktop for accessibility tests: Xvfb with openbox, a private session bus, and the
accessibility bus with at-spi2-core's registry on it, as a screen reader finds them. Everything
started here is stopped by close()."""

import os
import shutil
import subprocess
import tempfile
import time


class Session:
    def __init__(self, accessibility=True):
        self.procs = []
        self.folder = tempfile.mkdtemp(prefix="tintorel-a11y-")
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.folder,
            "XDG_RUNTIME_DIR": self.folder,
            "LANG": "C.UTF-8",
        }
        try:
            self.start_desktop(accessibility)
        except BaseException:
            self.close()
            raise

    def start_desktop(self, accessibility):
        # Xvfb with openbox; both again when the window manager finds no display.
        for attempt in range(3):
            self.env["DISPLAY"] = ":" + self.start_x()
            wm = self.start(["openbox", "--sm-disable"])
            try:
                self.wait_for(lambda: "window id" in self.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout, 15,
                    "the window manager")
                break
            except AssertionError:
                if attempt == 2:
                    raise
                self.stop(wm)
                self.stop(self.xvfb)
        bus = self.start(["dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf",
                          "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if accessibility:
            # The accessibility bus, started by the session bus on the first request as on a
            # desktop, and switched on as a screen reader does. The registry is started on the
            # accessibility bus when the client first asks for it.
            self.wait_for(lambda: self.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False).returncode == 0)
            self.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                      "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                      "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"])

    def stop(self, proc):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        if proc in self.procs:
            self.procs.remove(proc)

    def start_x(self):
        """Starts Xvfb on a free display and returns its number. Xvfb writes the number and then
        a line end; it ends itself when the pipe is closed before the line end is written. When
        another X server takes the same display at the same moment, this one ends; it is then
        started again."""
        for _ in range(5):
            read, write = os.pipe()
            xvfb = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-br", "-nolisten", "tcp"], pass_fds=(write,))
            os.close(write)
            number = b""
            while not number.endswith(b"\n"):
                chunk = os.read(read, 32)
                if not chunk:
                    break
                number += chunk
            os.close(read)
            display = ":" + number.decode().strip()
            end = time.time() + 10
            while number and xvfb.poll() is None and time.time() < end:
                if subprocess.run(["xdpyinfo", "-display", display], env=self.env,
                                  capture_output=True).returncode == 0:
                    self.xvfb = xvfb
                    return display[1:]
                time.sleep(0.05)
            self.stop(xvfb)
        raise AssertionError("Xvfb did not start")

    def start(self, args, **kwargs):
        kwargs.setdefault("env", self.env)
        proc = subprocess.Popen(args, **kwargs)
        self.procs.append(proc)
        return proc

    def run(self, args, check=True, input=None):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True,
                              input=input, timeout=30)

    def wait_for(self, condition, seconds=20, what="condition"):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return True
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def close(self):
        for proc in reversed(list(self.procs)):
            self.stop(proc)
        shutil.rmtree(self.folder, ignore_errors=True)
