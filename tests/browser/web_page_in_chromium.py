#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The management page in headless Chromium, against the real program.

Starts the program on a store in which the web access server runs with it, opens the page as a
phone would (390 x 844, credentials in the address), taps a ghost's switch and sees it change, and
checks that nothing scrolls sideways. With --screenshot it only saves a picture of the page.
Exit 77: chromium, chromedriver or python3-selenium is missing (scripts/install-deps.sh).
"""
import argparse
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 390, 844


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_port(port, program, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise RuntimeError(f"the program ended early with {program.returncode}")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            time.sleep(0.1)
    raise RuntimeError(f"nothing listens on port {port}")


def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     f"--window-size={WIDTH},{HEIGHT}", "--hide-scrollbars"):
        options.add_argument(argument)
    # Headless Chromium keeps its window at least 500 px wide; a phone's screen is emulated.
    options.add_experimental_option(
        "mobileEmulation",
        {"deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": 1.0, "touch": True}})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def switch_state(driver, ghost):
    """The switch's aria-checked; None without a switch, "loading" while the page is replaced."""
    from selenium.common.exceptions import WebDriverException
    try:
        return driver.execute_script(
            "const b = document.querySelector(arguments[0]);"
            " return b ? b.getAttribute('aria-checked') : null", f"#ghost-{ghost} button")
    except WebDriverException:
        return "loading"


def page_ready(driver):
    from selenium.common.exceptions import WebDriverException
    try:
        return driver.execute_script("return document.readyState") == "complete"
    except WebDriverException:
        return False


def check_page(driver, failures):
    def expect(condition, what):
        if not condition:
            failures.append(what)
            print("FAIL:", what)

    expect(driver.title == "Gloamery", f"the page's title is {driver.title!r}")
    expect(switch_state(driver, 8) is None, "ghost 8 is shown without a switch")
    before = switch_state(driver, 2)
    expect(before == "false", f"ghost 2 starts off (aria-checked {before!r})")
    driver.find_element("css selector", "#ghost-2 button").click()
    deadline = time.monotonic() + 10
    # The tap posts the form; the page that follows the redirect shows the new state.
    while time.monotonic() < deadline and (
            switch_state(driver, 2) != "true" or not page_ready(driver)):
        time.sleep(0.05)
    expect(switch_state(driver, 2) == "true", "the tap switched ghost 2 on")
    expect(driver.current_url.endswith("/manage"), f"back on the page: {driver.current_url}")
    widths = driver.execute_script(
        "return [window.innerWidth, document.documentElement.scrollWidth,"
        " document.documentElement.clientWidth]")
    expect(widths[0] == WIDTH, f"the viewport is {widths[0]} px wide")
    expect(widths[1] <= widths[2], f"no sideways scrolling: scroll width {widths[1]} > {widths[2]}")
    for element in driver.find_elements("css selector", "button"):
        size = element.size
        expect(size["height"] >= 44 and size["width"] >= 44,
               f"a thumb-sized button: {size['width']} x {size['height']}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--seed", required=True)
    parser.add_argument("--edition", default="gloamery")
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    missing = [tool for tool in ("/usr/bin/chromium", "/usr/bin/chromedriver")
               if not os.path.exists(tool)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("python3-selenium")
    if missing:
        print("SKIPPED: missing", ", ".join(missing),
              "(scripts/install-deps.sh installs chromium, chromium-driver, python3-selenium)")
        return 77

    work = tempfile.mkdtemp()
    settings = os.path.join(work, "settings.db")
    port = free_port()
    subprocess.run([args.seed, settings, str(port)], check=True)
    environment = dict(os.environ, GLOAMERY_SETTINGS=settings, QT_QPA_PLATFORM="offscreen",
                       SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=work)
    program = subprocess.Popen([os.path.join(args.bin, args.edition)], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    driver = None
    failures = []
    try:
        wait_for_port(port, program)
        driver = browser()
        driver.get(f"http://phone:ghosts4u@127.0.0.1:{port}/manage")
        if args.screenshot:
            driver.save_screenshot(args.screenshot)
        else:
            check_page(driver, failures)
    finally:
        if driver:
            driver.quit()
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            program.kill()
            failures.append("the program did not end on SIGTERM")
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        return 1
    print("the page works in Chromium" if not args.screenshot else f"saved {args.screenshot}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
