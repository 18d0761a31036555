// Starts a program RUNS times on the X server in DISPLAY and reports, per run, the
// milliseconds from exec to its first mapped top-level window and to the first drawing in it
// (the first Damage event), its resident memory one second after that, and the CPU time its
// threads had used when the window was mapped, which a loaded machine disturbs far less than
// the elapsed time.
// Usage: map_timer RUNS PROGRAM [ARGUMENTS...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// CPU milliseconds of all the process's threads so far, from the scheduler's own count.
double CpuMilliseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    closedir(dir);
    return nanoseconds / 1e6;
}

bool TimeOneRun(char** program) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "map_timer: cannot open the display\n");
        return false;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "map_timer: the X server has no Damage extension\n");
        return false;
    }
    xcb_discard_reply(x, xcb_damage_query_version(x, 1, 1).sequence);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    double mapped = -1;
    double painted = -1;
    double cpuAtMap = -1;
    xcb_window_t window = 0;
    while (painted < 0) {
        xcb_generic_event_t* event = xcb_wait_for_event(x);
        if (event == nullptr)
            break;
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY && window == 0) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // A window of one pixel is none a person sees (Wine maps a Win32 program's
            // zero-sized application window so): the first window is the first real one.
            auto* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
            const bool seen = geometry != nullptr && (geometry->width > 1 || geometry->height > 1);
            std::free(geometry);
            if (!map->override_redirect && seen) {
                mapped = Milliseconds(Clock::now() - start);
                cpuAtMap = CpuMilliseconds(pid);
                window = map->window;
                xcb_damage_create(x, xcb_generate_id(x), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            painted = Milliseconds(Clock::now() - start);
        }
        std::free(event);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = ResidentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    std::printf("%.2f %.2f %ld %.2f\n", mapped, painted, rss, cpuAtMap);
    std::fflush(stdout);
    return painted >= 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_timer RUNS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    for (int i = 0; i < runs; ++i) {
        if (!TimeOneRun(argv + 2))
            return 1;
    }
    return 0;
}
