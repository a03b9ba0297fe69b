# Sourced by the tests that start the window program itself.
# program_apart HOME DATA SUPPRESSIONS OUTPUT PROGRAM: starts PROGRAM in the background under Qt's
# offscreen platform, with the leak check on, its output in OUTPUT. A private home (under HOME),
# data folder (DATA) and no session bus: the run never touches the user's data. Every proxy names
# a closed port on this machine, so that nothing it might ask leaves the computer.
program_apart() {
    local home="$1" data="$2" suppressions="$3" output="$4" program="$5"
    env -i PATH="/usr/bin:/bin" HOME="$home/home" XDG_CONFIG_HOME="$home/home/config" \
        XDG_DATA_HOME="$home/home/data" XDG_STATE_HOME="$home/home/state" \
        XDG_RUNTIME_DIR="$home/home/run" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$home/no-bus" \
        http_proxy="http://127.0.0.1:9" https_proxy="http://127.0.0.1:9" \
        HTTPS_PROXY="http://127.0.0.1:9" ALL_PROXY="http://127.0.0.1:9" \
        TALLISK_DATA_DIR="$data" TALLISK_LANGUAGE=en TALLISK_NO_PROMPT=1 \
        QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS="suppressions=$suppressions" \
        "$program" >"$output" 2>&1 &
}
