# Sourced by the tests that start the window program itself.
# program_apart HOME DATA SUPPRESSIONS OUTPUT PROGRAM: starts PROGRAM in the background under Qt's
# offscreen platform, with the leak check on, its output in OUTPUT. A private home (under HOME),
# data folder (DATA) and no session bus: the run never touches the user's data. Every proxy names
# a closed port on this machine, so that nothing it might ask leaves the computer.
# Under tests/Platform/with-test-keyring.sh it keeps that script's throw-away home and private bus
# instead, so that the start-up reads a real keyring.
program_apart() {
    local home="$1/home" data="$2" suppressions="$3" output="$4" program="$5"
    local bus="unix:path=$1/no-bus"
    if [[ -n "${TALLISK_TEST_KEYRING:-}" ]]; then
        home="$HOME"
        bus="$DBUS_SESSION_BUS_ADDRESS"
    fi
    env -i PATH="/usr/bin:/bin" HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
        XDG_RUNTIME_DIR="$home/run" \
        DBUS_SESSION_BUS_ADDRESS="$bus" \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$1/no-bus" \
        http_proxy="http://127.0.0.1:9" https_proxy="http://127.0.0.1:9" \
        HTTPS_PROXY="http://127.0.0.1:9" ALL_PROXY="http://127.0.0.1:9" \
        TALLISK_DATA_DIR="$data" TALLISK_LANGUAGE=en TALLISK_NO_PROMPT=1 \
        QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS="suppressions=$suppressions" \
        "$program" >"$output" 2>&1 &
}
