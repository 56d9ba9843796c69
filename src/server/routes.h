#pragma once

#include "server/server_context.h"

#include <functional>
#include <httplib.h>

namespace wc::server {

// The calls of the online protocol, one function per area, each adding its routes to the server. Every handler
// runs inside `Guarded`, so that what it throws becomes the answer.

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

// The handler wrapped so that the request's signature is checked first (every route's is), an `HttpError` becomes
// its answer, a malformed JSON value is 400 and anything else is 500 with one line in the log.
httplib::Server::Handler Guarded(ServerContext& context, RouteHandler handler);

void AddUserRoutes(httplib::Server& server, ServerContext& context);
void AddDocumentRoutes(httplib::Server& server, ServerContext& context);
void AddPushRoutes(httplib::Server& server, ServerContext& context);
void AddSocialRoutes(httplib::Server& server, ServerContext& context);
void AddAdRoutes(httplib::Server& server, ServerContext& context);

} // namespace wc::server
