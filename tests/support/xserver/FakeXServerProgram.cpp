// fake_x_server BEHAVIOUR NUMBER_FILE: an X server on a loopback TCP port that takes connections and
// never answers (silent) or refuses the client's authorisation (refusing), until SIGTERM or SIGINT.
// Writes its display number N (DISPLAY=127.0.0.1:N) into NUMBER_FILE once it listens.

#include "tests/support/xserver/FakeXServer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <pthread.h>

int main(int argc, char** argv) {
    const std::map<std::string, fixtures::FakeXServer::Behaviour> behaviours{
        {"silent", fixtures::FakeXServer::Behaviour::Silent},
        {"refusing", fixtures::FakeXServer::Behaviour::Refusing}};
    if (argc != 3 || !behaviours.count(argv[1])) {
        std::cerr << "usage: fake_x_server silent|refusing NUMBER_FILE\n";
        return 2;
    }
    // Taken by sigwait below, on this thread alone (the server's thread inherits the mask).
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    fixtures::FakeXServer server(behaviours.at(argv[1]));
    if (server.displayNumber() < 0) {
        std::cerr << "fake_x_server: cannot listen\n";
        return 1;
    }
    const std::string file = argv[2];
    std::ofstream(file + ".part") << server.displayNumber() << "\n";
    std::rename((file + ".part").c_str(), file.c_str());
    int signal = 0;
    ::sigwait(&stops, &signal);
    return 0;
}
