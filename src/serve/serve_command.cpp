// The preview server: a page and three calls, behind the access check.
//
//   GET  /              the page
//   GET  /api/session   the jobs: each one's template, its file and its objects
//   POST /api/preview   {edit, job, template, objects: [index...], mustache}
//                       -> output and messages
//   POST /api/save      {job, template}: writes the template back to the job's file
//
// The schemas are read once, at the start. Each preview carries the number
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
#include "cli/mustache_run.h"
#include "jobs/job_error.h"
#include "serve/access_check.h"
#include "serve/page_resource.h"
#include "serve/preview.h"
#include "serve/serve_jobs.h"

namespace wendro::serve {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 8 MiB (8 * 1,048,576 bytes), applied to the whole request body, so a template's JSON escaping
// counts towards it too.
constexpr std::size_t kMaxRequestBytes = 8 << 20;

// The jobs are filled in before the server listens and only read afterwards, so handlers on
// different threads share them without a lock. The edit number is what they change, hence the
// atomic.
struct Session {
  ServeJobs served;
  std::atomic<long long> latest_edit{0};
};

json JobJson(const ServeJob& job) {
  json objects = json::array();
  for (const jobs::SelectedObject& object : job.objects) {
    // The order matters: a preview request names its objects by their index in this array.
    objects.push_back({{"name", object.QualifiedName()}, {"kind", jobs::KindWord(object.kind)}});
  }
  // An empty file name tells the page that this job has no file to save to.
  return {{"file", job.Saveable() ? job.template_path : ""},
          {"place", job.place},
          {"mustache", cli::IsMustacheTemplate(job.template_path)},
          {"template", ToUtf8(job.template_text)},
          {"objects", objects}};
}

json SessionJson(const Session& session) {
  json jobs = json::array();
  for (const ServeJob& job : session.served.jobs) jobs.push_back(JobJson(job));
  return {{"jobs", jobs}, {"first", session.served.first}};
}

const ServeJob& JobOf(const Session& session, const json& body) {
  // A missing or non-numeric job throws from the JSON library. A negative number wraps to a huge
  // index and is refused by the range check below.
  std::size_t index = body.at("job").get<std::size_t>();
  if (index >= session.served.jobs.size()) throw std::out_of_range("no such job");
  return session.served.jobs[index];
}

json PreviewJson(Session& session, const json& body) {
  long long edit = body.at("edit").get<long long>();
  long long seen = session.latest_edit.load();
  // Raises the shared number to the maximum of the two, whatever order requests arrive in. A
  // failed exchange reloads seen, so the test is repeated with the current value. With 5 stored,
  // edit 7 stores 7, while a late edit 4 leaves 5 and is superseded from its first check.
  while (edit > seen && !session.latest_edit.compare_exchange_weak(seen, edit)) {
  }
  const ServeJob& job = JobOf(session, body);
  PreviewRequest request;
  request.template_path = job.template_path;
  request.template_text = FromUtf8(body.at("template").get<std::string>());
  // The language of a template not from a file is the page's choice.
  request.mustache = !job.Saveable() && body.value("mustache", false);
  for (std::size_t index : body.at("objects").get<std::vector<std::size_t>>()) {
    if (index >= job.objects.size()) throw std::out_of_range("no such object");
    // The request points into the session's own objects, which stay in place because the job lists
    // do not change while serving.
    request.objects.push_back(&job.objects[index]);
  }
  // Copied so that each request has its own superseded test; the job's context is shared by
  // concurrent previews.
  PreviewContext context = job.context;
  // Strictly greater, so two requests with the same edit number do not stop each other.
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
  // Appending to the full path keeps the temporary file in the target's folder, and so on the same
  // file system, which the rename needs.
  temporary += ".wendro-save";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, since buffered text may reach the disk only now and a full disk
    // would show up here. The throw then leaves the target untouched.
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

// The handlers keep a reference to the session, so it must live as long as the server can answer.
void AddRoutes(httplib::Server& server, Session& session) {
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(PageHtml()), "text/html; charset=utf-8");
  });
  server.Get("/api/session", [&session](const httplib::Request&, httplib::Response& response) {
    Answer(response, 200, SessionJson(session));
  });
  server.Post("/api/preview",
              [&session](const httplib::Request& request, httplib::Response& response) {
                // Malformed JSON, absent keys and bad indexes all arrive here as exceptions and
                // become 400. Template errors do not: RunPreview reports those in its result, sent
                // with status 200.
                try {
                  Answer(response, 200, PreviewJson(session, json::parse(request.body)));
                } catch (const std::exception& error) {
                  Refuse(response, 400, std::string("bad preview request: ") + error.what());
                }
              });
  server.Post(
      "/api/save", [&session](const httplib::Request& request, httplib::Response& response) {
        json body;
        // Declared outside the try block because the later steps use it; it points into the
        // session, not into the request.
        const ServeJob* job = nullptr;
        try {
          body = json::parse(request.body);
          job = &JobOf(session, body);
        } catch (const std::exception& error) {
          Refuse(response, 400, std::string("bad save request: ") + error.what());
          return;
        }
        if (!job->Saveable()) {
          Refuse(response, 409, "the template was not opened from a file; nothing is saved");
          return;
        }
        try {
          SaveTemplate(job->template_path, body.at("template").get<std::string>());
          Answer(response, 200, {{"saved", job->template_path}});
        } catch (const std::exception& error) {
          Refuse(response, 500, std::string("not saved: ") + error.what());
        }
      });
}

void GuardAccess(httplib::Server& server, const std::string& token, const int& port) {
  // Runs before routing, so the page itself needs the token as well. The header wins over the
  // query whenever it is present, even if empty. Token and port are held by reference and must
  // outlive the serving.
  server.set_pre_routing_handler(
      [&token, &port](const httplib::Request& request, httplib::Response& response) {
        RequestAccess access{request.get_header_value("Host"), request.get_header_value("Origin"),
                             request.has_header("X-Wendro-Token")
                                 ? request.get_header_value("X-Wendro-Token")
                                 : request.get_param_value("token")};
        std::string refusal = RefusalOf(access, token, port);
        // Unhandled passes the request on to its route; Handled ends it with the 403 already
        // written.
        if (refusal.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(response, 403, refusal);
        return httplib::Server::HandlerResponse::Handled;
      });
}

}  // namespace

// The order is fixed: jobs are read before a port is taken, the port is bound before the guard and
// the printed address use it, and both guard and routes are in place before listening starts.
int RunServeCommand(const cli::ServeOptions& options) {
  Session session;
  try {
    session.served = ReadServeJobs(options);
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
    // Returns the port the system chose, or a negative number on failure, which the shared test
    // below also catches.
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
  // Prints the bound port, which differs from options.port when that was 0. The endl flushes, so
  // the address appears before the next call blocks.
  std::cout << "wendro serve: open http://127.0.0.1:" << port << "/?token=" << token
            << "\n(Ctrl-C stops the server)" << std::endl;
  server.listen_after_bind();
  return cli::kExitOk;
}

}  // namespace wendro::serve
