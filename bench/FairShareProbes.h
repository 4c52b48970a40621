#pragma once

#include <string>

// Probes of one client taking what every client of goldgw shares, each against the goldgw program at
// `program` in a process of its own, while a new client asks every 250 ms and times its answers:
//  - connection places: 4,096 connections (all goldgw has) each sending a byte of a request head a
//    second, another opened for each the server closes; the new client's /health for 14 s;
//  - the bodies' budget: 256 connections each holding 1,048,575 bytes of a body of 1,048,576 (256 MB
//    in all, goldgw's bound), refilled as the server closes them; the new client's login for 8 s;
//  - workers: 1,100 connections each pipelining 1,000 signed price polls, again as each ends; the new
//    client's /health and price poll, in turn, for 10 s.
void fairShareProbes(const std::string& program);
