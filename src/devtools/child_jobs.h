#pragma once
// Jobs side by side on several cores, each in a child process of its own. One run of the game is one world, and the
// game keeps its run-long objects in statics, so two runs cannot share a process: a job that runs the game runs it
// in a child, which hands its answer (a text) back to the parent through a pipe and ends.
//
// Call it before the parent has started any thread or run of its own: a child starts as a copy of the parent.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace wc {

// Runs jobs 0 to `count` - 1, at most `jobs` at a time, each in a child process that answers `work(i)`. As each job
// ends, the parent gets `done(i, answer)`, in the order the jobs end; the answer is none when the child died or
// ended without one. Answers false when no child could be started (the jobs not started get none).
bool RunChildJobs(std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)>& work,
                  const std::function<void(std::size_t, std::optional<std::string>)>& done);

} // namespace wc
