#pragma once
// A session manager for tests, speaking XSMP through libSM as a desktop's session manager does:
// it listens on a local ICE socket (SessionManager() is the value for $SESSION_MANAGER), lets
// clients register, and on EndSession() asks each client to save for a shutdown (SaveYourself:
// both kinds, shutdown, no interaction, not fast). Once a client says it has saved, SaidDone()
// holds; Die() then tells it to end. Runs in a thread of its own; libICE is used from that thread
// only. Link PkgConfig::SM (sm and ice).

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

class TSessionManagerStandIn
{
public:
    TSessionManagerStandIn()
    {
        char error[256] = "";
        // A client that goes away is noticed by IceProcessMessages; the default handler would
        // end the test program.
        IceSetIOErrorHandler([](IceConn) {});
        // A client may end at any moment, also between its last message and the stand-in's
        // next write to it (on a busy machine the stand-in sees the hang-up late); that write
        // then fails with EPIPE, reported to the handler above, instead of a SIGPIPE that ends
        // the test program.
        signal(SIGPIPE, SIG_IGN);
        if (!SmsInitialize("tintorel-test", "1.0", &NewClient, this, &AcceptHost, sizeof error,
                           error))
            return;
        int count = 0;
        if (!IceListenForConnections(&count, &FListen, sizeof error, error))
            return;
        for (int i = 0; i < count; ++i) {
            IceSetHostBasedAuthProc(FListen[i], &AcceptHost);
            char *id = IceGetListenConnectionString(FListen[i]);
            // Local sockets only: no client is asked to use the network.
            if (std::strncmp(id, "local/", 6) == 0) {
                FLocal.push_back(FListen[i]);
                FNetworkIds += (FNetworkIds.empty() ? "" : ",") + std::string(id);
            }
            free(id);
        }
        FCount = count;
        FThread = std::thread([this] { Run(); });
    }

    ~TSessionManagerStandIn()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        // The clients have ended or are about to: no closing handshake is written to them.
        for (auto &[fd, conn] : FConnections) {
            IceSetShutdownNegotiation(conn, False);
            IceCloseConnection(conn);
        }
        if (FListen)
            IceFreeListenObjs(FCount, FListen);
    }

    // The value for $SESSION_MANAGER; empty when the stand-in could not start.
    std::string SessionManager() const { return FNetworkIds; }
    bool Registered() const { return FRegistered; }
    void EndSession() { FEndRequested = true; }
    bool SaidDone() const { return FDone; }
    void Die() { FDieRequested = true; }

private:
    void Run()
    {
        while (!FStop) {
            std::vector<pollfd> fds;
            for (IceListenObj listen : FLocal)
                fds.push_back({IceGetListenConnectionNumber(listen), POLLIN, 0});
            for (auto &[fd, conn] : FConnections)
                fds.push_back({fd, POLLIN, 0});
            poll(fds.data(), fds.size(), 50);
            for (const pollfd &p : fds) {
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                if (p.fd < 0)
                    continue;
                bool isListen = false;
                for (IceListenObj listen : FLocal) {
                    if (IceGetListenConnectionNumber(listen) == p.fd) {
                        isListen = true;
                        Accept(listen);
                    }
                }
                if (!isListen)
                    Process(p.fd);
            }
            if (FEndRequested.exchange(false))
                for (SmsConn client : FClients)
                    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
            if (FDieRequested.exchange(false))
                for (SmsConn client : FClients)
                    SmsDie(client);
        }
    }

    void Accept(IceListenObj listen)
    {
        IceAcceptStatus status;
        IceConn conn = IceAcceptConnection(listen, &status);
        if (!conn)
            return;
        IceConnectStatus state;
        while ((state = IceConnectionStatus(conn)) == IceConnectPending) {
            if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError)
                break;
        }
        if (IceConnectionStatus(conn) == IceConnectAccepted)
            FConnections[IceConnectionNumber(conn)] = conn;
        else
            IceCloseConnection(conn);
    }

    void Process(int fd)
    {
        auto found = FConnections.find(fd);
        if (found == FConnections.end())
            return;
        switch (IceProcessMessages(found->second, nullptr, nullptr)) {
        case IceProcessMessagesIOError:
            IceSetShutdownNegotiation(found->second, False);
            IceCloseConnection(found->second);
            FConnections.erase(found);
            break;
        case IceProcessMessagesConnectionClosed:
            // The client closed its session (SmsCleanUp): libICE has freed the connection.
            FConnections.erase(found);
            break;
        default:
            break;
        }
    }

    static Bool AcceptHost(char *) { return True; }

    static Status NewClient(SmsConn conn, SmPointer data, unsigned long *mask,
                            SmsCallbacks *callbacks, char **)
    {
        auto *self = static_cast<TSessionManagerStandIn *>(data);
        self->FClients.push_back(conn);
        std::memset(callbacks, 0, sizeof *callbacks);
        callbacks->register_client.callback = &RegisterClient;
        callbacks->register_client.manager_data = self;
        callbacks->interact_request.callback = [](SmsConn c, SmPointer, int) { SmsInteract(c); };
        callbacks->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
        callbacks->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool,
                                                       Bool) {};
        callbacks->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) {
            SmsSaveYourselfPhase2(c);
        };
        callbacks->save_yourself_done.callback = [](SmsConn, SmPointer d, Bool) {
            static_cast<TSessionManagerStandIn *>(d)->FDone = true;
        };
        callbacks->save_yourself_done.manager_data = self;
        callbacks->close_connection.callback = [](SmsConn c, SmPointer d, int count,
                                                  char **reasons) {
            SmFreeReasons(count, reasons);
            auto *me = static_cast<TSessionManagerStandIn *>(d);
            std::erase(me->FClients, c);
            SmsCleanUp(c);
        };
        callbacks->close_connection.manager_data = self;
        callbacks->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp **props) {
            for (int i = 0; i < count; ++i)
                SmFreeProperty(props[i]);
            free(props);
        };
        callbacks->delete_properties.callback = [](SmsConn, SmPointer, int count, char **names) {
            for (int i = 0; i < count; ++i)
                free(names[i]);
            free(names);
        };
        callbacks->get_properties.callback = [](SmsConn c, SmPointer) {
            SmsReturnProperties(c, 0, nullptr);
        };
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask |
                SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
        return 1;
    }

    static Status RegisterClient(SmsConn conn, SmPointer data, char *previousId)
    {
        free(previousId);
        char *id = SmsGenerateClientID(conn);
        const Status ok = SmsRegisterClientReply(conn, id);
        free(id);
        static_cast<TSessionManagerStandIn *>(data)->FRegistered = true;
        return ok;
    }

    IceListenObj *FListen = nullptr;
    int FCount = 0;
    std::vector<IceListenObj> FLocal;
    std::string FNetworkIds;
    std::map<int, IceConn> FConnections;
    std::vector<SmsConn> FClients;
    std::thread FThread;
    std::atomic<bool> FStop{false}, FRegistered{false}, FEndRequested{false}, FDone{false},
        FDieRequested{false};
};
