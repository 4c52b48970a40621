#pragma once

#include "gateway/server/GatewayServer.h"

#include <sys/types.h>

#include <string>

// The gateway simulator in a process of its own, forked before the benchmark starts any thread, so that
// the clients' own work shares neither its allocator, its locks nor its CPU accounting.
struct ServerProcess {
    pid_t pid = -1;
    int port = -1;     // -1 when the server did not start
    int commands = -1; // closing it stops the server (-1: a program, stopped by SIGTERM)

    // Forks and starts the server with `options`; the child serves until stop().
    static ServerProcess start(const gateway::GatewayOptions& options);
    // Runs the goldgw program at `program` (any build of it) on a free port, quiet, until stop().
    static ServerProcess launch(const std::string& program);
    // The same, or ends this process with a word when the program does not start, rather than let a
    // benchmark probe nothing.
    static ServerProcess launchOrExit(const std::string& program);
    void stop();

    // User and system CPU seconds the process has used so far.
    double cpuSeconds() const;
    // Its resident memory in bytes (VmRSS).
    long long residentBytes() const;
    // The most resident memory it has had so far, in bytes (VmHWM).
    long long peakResidentBytes() const;
};
