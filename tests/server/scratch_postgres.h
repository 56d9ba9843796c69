#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace wc::testing {

// A PostgreSQL cluster of its own in a temporary folder, for tests and the load test: made with initdb, started with
// pg_ctl on a Unix socket in that folder alone (no TCP port, so runs side by side never meet), and removed at the
// end. PostgreSQL refuses to run as root, so under root the cluster runs as the unprivileged user `nobody`.
class ScratchPostgres {
public:
    // A running cluster, or nothing with the reason in `why` (no PostgreSQL installed, no unprivileged user to run
    // it as, or it would not start).
    static std::unique_ptr<ScratchPostgres> Start(std::string* why);

    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;
    ScratchPostgres(ScratchPostgres&&) = delete;
    ScratchPostgres& operator=(ScratchPostgres&&) = delete;

    // The URL of a new, empty database in the cluster.
    std::string NewDatabase();
    // The process id of the cluster's server, whose connections are its children.
    int ServerPid() const;

private:
    ScratchPostgres(std::filesystem::path folder, std::optional<std::string> runAs);
    std::string Url(const std::string& database) const;

    std::filesystem::path folder_;
    std::optional<std::string> runAs_;
    int databases_ = 0;
};

} // namespace wc::testing
