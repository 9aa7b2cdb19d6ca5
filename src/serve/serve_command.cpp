// The preview server: a page and three calls, behind the access check.
//
//   GET  /              the page
//   GET  /api/session   the objects, the template and the file it came from
//   POST /api/preview   {edit, template, objects: [index...]} -> output and messages
//   POST /api/save      {template}: writes the template back to its file
//
// The schema is read once, at the start. Each preview carries the number
// of its edit; a newer number makes every older run still going stop at
// its next step, so typing fast never queues up runs.
#include "serve/serve_command.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/exit_status.h"
#include "cli/inputs.h"
#include "jobs/job_error.h"
#include "serve/access_check.h"
#include "serve/page_resource.h"
#include "serve/preview.h"
#include "wendro/console_host.h"

namespace wendro::serve {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxRequestBytes = 8 << 20;

struct Session {
  cli::ServeOptions options;
  std::vector<jobs::SelectedObject> objects;
  Text template_text;
  PreviewContext context;
  std::atomic<long long> latest_edit{0};
};

std::vector<jobs::SelectedObject> AllObjects(const sources::Schema& schema,
                                             const cli::SourceOptions& source) {
  jobs::SelectionRequest request;
  request.kinds.all = true;
  request.tables = source.tables;
  return jobs::SelectObjects(schema, request);
}

json SessionJson(const Session& session) {
  json objects = json::array();
  for (const jobs::SelectedObject& object : session.objects) {
    objects.push_back({{"name", object.QualifiedName()}, {"kind", jobs::KindWord(object.kind)}});
  }
  return {{"objects", objects},
          {"template", ToUtf8(session.template_text)},
          {"file", session.options.template_path}};
}

json PreviewJson(Session& session, const json& body) {
  long long edit = body.at("edit").get<long long>();
  long long seen = session.latest_edit.load();
  while (edit > seen && !session.latest_edit.compare_exchange_weak(seen, edit)) {
  }
  PreviewRequest request;
  request.template_path = session.options.template_path;
  request.template_text = FromUtf8(body.at("template").get<std::string>());
  for (std::size_t index : body.at("objects").get<std::vector<std::size_t>>()) {
    if (index >= session.objects.size()) throw std::out_of_range("no such object");
    request.objects.push_back(&session.objects[index]);
  }
  PreviewContext context = session.context;
  context.superseded = [&session, edit] { return session.latest_edit.load() > edit; };
  PreviewResult result = RunPreview(context, request);
  json messages = json::array();
  for (const PreviewMessage& m : result.messages) {
    messages.push_back(
        {{"line", m.line}, {"column", m.column}, {"severity", m.severity}, {"text", m.text}});
  }
  return {{"code", result.code}, {"messages", messages}, {"outcome", result.outcome}};
}

// Written beside the file and renamed over it, so the file is never left
// half written.
void SaveTemplate(const std::string& path, const std::string& text) {
  fs::path target = path;
  fs::path temporary = target;
  temporary += ".wendro-save";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, target);
}

void Answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
  response.status = status;
  response.set_content(why + "\n", "text/plain");
}

void AddRoutes(httplib::Server& server, Session& session) {
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(PageHtml()), "text/html; charset=utf-8");
  });
  server.Get("/api/session", [&session](const httplib::Request&, httplib::Response& response) {
    Answer(response, 200, SessionJson(session));
  });
  server.Post("/api/preview",
              [&session](const httplib::Request& request, httplib::Response& response) {
                try {
                  Answer(response, 200, PreviewJson(session, json::parse(request.body)));
                } catch (const std::exception& error) {
                  Refuse(response, 400, std::string("bad preview request: ") + error.what());
                }
              });
  server.Post(
      "/api/save", [&session](const httplib::Request& request, httplib::Response& response) {
        const std::string& path = session.options.template_path;
        if (path.empty() || path == "-") {
          Refuse(response, 409, "the template was not opened from a file; nothing is saved");
          return;
        }
        try {
          SaveTemplate(path, json::parse(request.body).at("template").get<std::string>());
          Answer(response, 200, {{"saved", path}});
        } catch (const std::exception& error) {
          Refuse(response, 500, std::string("not saved: ") + error.what());
        }
      });
}

void GuardAccess(httplib::Server& server, const std::string& token, const int& port) {
  server.set_pre_routing_handler(
      [&token, &port](const httplib::Request& request, httplib::Response& response) {
        RequestAccess access{request.get_header_value("Host"), request.get_header_value("Origin"),
                             request.has_header("X-Wendro-Token")
                                 ? request.get_header_value("X-Wendro-Token")
                                 : request.get_param_value("token")};
        std::string refusal = RefusalOf(access, token, port);
        if (refusal.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(response, 403, refusal);
        return httplib::Server::HandlerResponse::Handled;
      });
}

void ReadInputs(Session& session) {
  const cli::ServeOptions& options = session.options;
  if (options.source.db.empty() == options.source.schema_file.empty()) {
    throw cli::InputError("give the schema with one of --db SOURCE and --schema FILE");
  }
  auto locale = cli::ChooseLocale(options.locale);
  if (!options.template_path.empty()) {
    session.template_text = cli::ReadTemplate(options.template_path);
  }
  sources::Schema schema = cli::ReadSchema(options.source);
  session.objects = AllObjects(schema, options.source);
  session.context.host = std::make_shared<ConsoleHost>(locale);
  session.context.settings = schema;
  session.context.locale = locale;
  session.context.limits.timeout_seconds = options.timeout_seconds;
}

}  // namespace

int RunServeCommand(const cli::ServeOptions& options) {
  Session session;
  session.options = options;
  try {
    ReadInputs(session);
  } catch (const cli::InputError& error) {
    std::cerr << "wendro: error: " << error.what() << "\n";
    return cli::kExitBadInput;
  } catch (const sources::SourceError& error) {
    std::cerr << "wendro: error: " << error.what() << "\n";
    return cli::kExitBadInput;
  } catch (const jobs::JobError& error) {
    std::cerr << "wendro: error: " << error.what() << "\n";
    return cli::kExitBadInput;
  }

  httplib::Server server;
  server.set_payload_max_length(kMaxRequestBytes);
  std::string token = NewToken();
  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "wendro: error: cannot listen on 127.0.0.1:" << options.port
              << "; choose another --port, or leave it out to take a free one\n";
    return cli::kExitBadInput;
  }
  GuardAccess(server, token, port);
  AddRoutes(server, session);
  std::cout << "wendro serve: open http://127.0.0.1:" << port << "/?token=" << token
            << "\n(Ctrl-C stops the server)" << std::endl;
  server.listen_after_bind();
  return cli::kExitOk;
}

}  // namespace wendro::serve
