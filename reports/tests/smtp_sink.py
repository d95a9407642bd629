#!/usr/bin/python3
"""A local SMTP sink for the mail tests: keeps every message it is given.

Usage: smtp_sink.py OUTDIR MODE CERT KEY USER PASSWORD [REFUSED_SUBJECT]
MODE is "starttls" (TLS through STARTTLS, AUTH only after it), "implicit"
(TLS from the first byte) or "plain". Prints the port it listens on, then
serves until stdin closes. Each message becomes OUTDIR/<n>.json with the
envelope, whether the session was under TLS, the login (and whether TLS
was on when it came) and the raw data.
A recipient starting "refuse" is refused with 550; a message whose subject
is REFUSED_SUBJECT is refused with 554.
"""
import email
import email.policy
import json
import os
import random
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

outdir, mode, cert, key, user, password = sys.argv[1:7]
refused_subject = sys.argv[7] if len(sys.argv) > 7 else None
count = 0


class Sink:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 5.1.1 " + address + " is no such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        if refused_subject is not None:
            parsed = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
            if str(parsed["Subject"] or "") == refused_subject:
                return "554 5.7.1 this message is refused here"
        count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "login": getattr(session, "veltra_login", None),
            "tls_at_login": getattr(session, "veltra_tls_at_login", None),
            "data": envelope.original_content.decode("latin-1"),
        }
        # The message as a mail reader reads it.
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        record["subject"] = str(message["Subject"] or "")
        record["from"] = str(message["From"] or "")
        record["to"] = str(message["To"] or "")
        record["reply_to"] = str(message["Reply-To"] or "")
        body = message.get_body(preferencelist=("plain", "html"))
        record["body_type"] = body.get_content_type() if body else ""
        record["body"] = body.get_content() if body else ""
        record["attachments"] = []
        for i, part in enumerate(message.iter_attachments()):
            saved = os.path.join(outdir, "%d_%d_%s" % (count, i, part.get_filename()))
            with open(saved, "wb") as f:
                f.write(part.get_payload(decode=True))
            record["attachments"].append({"filename": part.get_filename(), "path": saved})
        path = os.path.join(outdir, "%d.json" % count)
        with open(path + ".partial", "w") as f:
            json.dump(record, f)
        os.rename(path + ".partial", path)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user \
        and auth_data.password.decode() == password
    if ok:
        session.veltra_login = auth_data.login.decode()
        session.veltra_tls_at_login = session.ssl is not None
    return AuthResult(success=ok, handled=False)


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
# A free port of the loopback (the controller cannot be told port 0), below
# 32768 as the station's 16-bit port setting holds it.
while True:
    probe = socket.socket()
    try:
        probe.bind(("127.0.0.1", random.randint(20000, 32000)))
        free_port = probe.getsockname()[1]
        break
    except OSError:
        pass
    finally:
        probe.close()
kwargs = dict(hostname="127.0.0.1", port=free_port, authenticator=authenticator, auth_require_tls=True)
if mode == "starttls":
    kwargs["tls_context"] = context
    kwargs["require_starttls"] = True
elif mode == "implicit":
    kwargs["ssl_context"] = context
else:
    kwargs["auth_require_tls"] = False
    kwargs["auth_exclude_mechanism"] = []

# Controller passes unknown keyword arguments on to the SMTP server.
ssl_context = kwargs.pop("ssl_context", None)
controller = Controller(Sink(), hostname=kwargs.pop("hostname"), port=kwargs.pop("port"),
                        ssl_context=ssl_context, server_hostname="127.0.0.1", **kwargs)
controller.start()
print(free_port, flush=True)
sys.stdin.read()
controller.stop()
