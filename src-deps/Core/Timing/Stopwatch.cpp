/*
 * Measures laps as differences between two clock readings and folds each into running totals. Both
 * ways of ending a lap go through _endLap, which marks a stopped watch with a start time of -1.
 * The n-lap variant adds a ring of recent laps with a running sum, so its average needs no loop.
 */
#include "Core/Timing/Stopwatch.h"

#include "Core/Debug/Log.h"
#include "Core/Timing/Timing.h"

#include <cstdio>
#include <string>

namespace {

std::string formatGeneral(double value, int significantDigits) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*g", significantDigits, value);
    return buffer;
}

} // namespace

void Stopwatch::start() {
    startTime = Timing::getTimeS();
}

double Stopwatch::_endLap(bool keepRunning) {
    // Without a running lap nothing is counted, and the totals stay as they are.
    if (startTime == -1.0) {
        return 0.0;
    }
    const double now = Timing::getTimeS();
    const double lap = now - startTime;
    last = lap;
    if (lap > max) {
        max = lap;
    }
    count += 1;
    total += lap;
    // Reusing the same reading leaves no gap between consecutive laps.
    startTime = keepRunning ? now : -1.0;
    return total;
}

double Stopwatch::stop() {
    return _endLap(false);
}

double Stopwatch::stopContinue() {
    return _endLap(true);
}

void Stopwatch::print(std::string_view name) {
    if (count == 0) {
        return;
    }
    std::string text(name);
    text += "\tTime (AVGms/LTs(MAXs)/TTs, C) : ";
    // Seconds to milliseconds per lap: 0.5 s over 4 laps prints 125.
    text += formatGeneral(total * 1000.0 / count, 3);
    text.append("/").append(formatGeneral(last, 6));
    text.append("(").append(formatGeneral(max, 6)).append(")/");
    text.append(formatGeneral(total, 4));
    text.append(", ").append(std::to_string(count));
    Log::write(text, "Stopwatch::print");
}

StopwatchNLast::StopwatchNLast(int32_t n) : n(n), laps(static_cast<size_t>(n), 0.0) {}

double StopwatchNLast::stop() {
    // Must come first, since it sets the lap time that goes into the ring.
    const double result = Stopwatch::stop();
    const int32_t i = (ringIndex + 1) % n;
    // Takes out the lap being overwritten and adds the new one: a sum of 1.0 with 0.2 replaced by
    // 0.3 becomes 1.1.
    ringSum = ringSum - laps[i] + last;
    laps[i] = last;
    ringIndex = i;
    return result;
}

void StopwatchNLast::print(std::string_view name) {
    std::string text(name);
    text.append("\tTime (AVGms for the last ").append(std::to_string(n)).append(" runs): ");
    text.append(formatGeneral(ringSum * 1000.0 / n, 6));
    text.append(" (Max: ").append(formatGeneral(max * 1000.0, 6)).append(")");
    Log::write(text, "StopwatchNLast::print");
}
