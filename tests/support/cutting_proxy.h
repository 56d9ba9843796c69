#pragma once
// A loopback TCP proxy in front of the test's server that lets requests through and cuts off every one whose request
// line holds a given text, at an exact point: as if the server died (the connection closes) or stalled (the request
// is taken and never answered). Requests are read as they start on the way in, so the cut never races the server.
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wc::testing {

class CuttingProxy {
public:
    enum class Cut { Close, Stall };

    // Forwards to 127.0.0.1:`targetPort`; requests whose line holds `cutWhen` are cut as `cut` says.
    CuttingProxy(int targetPort, std::string cutWhen, Cut cut)
        : m_Target(targetPort), m_CutWhen(std::move(cutWhen)), m_Cut(cut) {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(m_Listener, 16);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_Port = ntohs(address.sin_port);
        m_Accepting = std::thread([this] { Accept(); });
    }
    ~CuttingProxy() {
        m_Stopping = true;
        shutdown(m_Listener, SHUT_RDWR);
        close(m_Listener);
        m_Accepting.join();
        for (std::thread& t : m_Connections)
            t.join();
    }
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    int Port() const { return m_Port; }
    // How many requests have started through the proxy.
    int Requests() const { return m_Requests; }
    // The request lines seen ("POST /v1/users/sign-in HTTP/1.1"), cut ones too, in order.
    std::vector<std::string> Lines() {
        const std::lock_guard lock(m_Mutex);
        return m_Lines;
    }

private:
    static constexpr int POLL_MS = 20;

    void Accept() {
        while (!m_Stopping) {
            pollfd wait{m_Listener, POLLIN, 0};
            if (poll(&wait, 1, POLL_MS) <= 0) continue;
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0) continue;
            m_Connections.emplace_back([this, client] { Serve(client); });
        }
    }

    static bool StartsARequest(std::string_view bytes) {
        for (const std::string_view method : {"GET /", "POST /", "PUT /"})
            if (bytes.starts_with(method)) return true;
        return false;
    }

    void Serve(int client) {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(m_Target));
        bool open = connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        bool stalled = false;
        std::vector<char> buffer(1 << 16);
        while (open && !m_Stopping) {
            pollfd ends[2] = {{client, stalled ? short(0) : short(POLLIN), 0}, {server, POLLIN, 0}};
            if (poll(ends, 2, POLL_MS) <= 0) continue;
            if (ends[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(client, buffer.data(), buffer.size());
                if (n <= 0) break;
                const std::string_view bytes(buffer.data(), std::size_t(n));
                const std::string_view line = bytes.substr(0, bytes.find('\r'));
                if (StartsARequest(bytes)) {
                    Note(line);
                    ++m_Requests;
                }
                if (StartsARequest(bytes) && line.find(m_CutWhen) != std::string_view::npos) {
                    if (m_Cut == Cut::Close) break;
                    stalled = true; // taken, and never passed on
                    continue;
                }
                open = write(server, buffer.data(), std::size_t(n)) == n;
            }
            if (ends[1].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(server, buffer.data(), buffer.size());
                if (n <= 0) break;
                open = write(client, buffer.data(), std::size_t(n)) == n;
            }
        }
        close(server);
        close(client);
    }

    void Note(std::string_view line) {
        const std::lock_guard lock(m_Mutex);
        m_Lines.emplace_back(line);
    }

    int m_Target;
    std::string m_CutWhen;
    Cut m_Cut;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::atomic<int> m_Requests{0};
    std::thread m_Accepting;
    std::vector<std::thread> m_Connections; // touched by the accepting thread alone until it has ended
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

} // namespace wc::testing
