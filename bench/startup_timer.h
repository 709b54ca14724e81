// Times a program's start-up: from the spawn to the "shown" line it prints on
// standard output once its first window is shown (KELTO_QUIT_WHEN_SHOWN), then
// it ends by itself. The time it takes to end is not counted. cpuMs, when
// given, gets the processor time the program used in all (its ending
// included), which a busy machine disturbs far less than the time on the clock.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

inline bool timeToShown(benchmark::State& state, const std::string& program, const std::vector<std::string>& args = {},
                        double* cpuMs = nullptr) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    envStrings.emplace_back("QT_QPA_PLATFORM=offscreen");
    envStrings.emplace_back("SDL_AUDIODRIVER=dummy");
    envStrings.emplace_back("KELTO_QUIT_WHEN_SHOWN=1");
    std::vector<char*> env;
    for (auto& s : envStrings) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    // The programs' warnings (no runtime folder, no sound card) would drown the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char said[8] = {};
    const bool shown = spawned == 0 && read(pipeFds[0], said, sizeof said) > 0 && said[0] == 's';
    state.PauseTiming();
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (spawned == 0) wait4(pid, &status, 0, &usage);
    if (cpuMs)
        *cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    state.ResumeTiming();
    return shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
