// The grammar, run through the tokenizer VS Code itself uses
// (vscode-textmate with the Oniguruma regular expressions of
// vscode-oniguruma), over the sample templates and a few lines written for
// what the samples do not hold; and the problem matcher of the manifest
// over the JSON lines that `wendro lint --messages -` writes.
//
// Usage: node test/grammar_test.js [WENDRO]   (WENDRO: the built command,
// for the problem matcher check)
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');

const here = path.join(__dirname, '..');
const samples = path.join(here, '..', '..', 'examples', 'templates');
const grammarPath = path.join(here, 'syntaxes', 'wendro.tmLanguage.json');
const manifest = JSON.parse(fs.readFileSync(path.join(here, 'package.json'), 'utf8'));

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) =>
      scopeName === 'source.wendro'
        ? textmate.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath)
        : null,
  });
  return registry.loadGrammar('source.wendro');
}

// Every token of a text, with its line, its text and its scopes; and the
// state the tokenizer ends in.
function tokenize(grammar, text) {
  const tokens = [];
  let state = textmate.INITIAL;
  text.split(/\r?\n/).forEach((line, index) => {
    const result = grammar.tokenizeLine(line, state);
    for (const t of result.tokens) {
      tokens.push({ line: index + 1, text: line.slice(t.startIndex, t.endIndex), scopes: t.scopes });
    }
    state = result.ruleStack;
  });
  return { tokens, state };
}

// The scopes of the first token whose text is `text`, from line `line` on.
function scopesOf(tokens, text, line = 1) {
  const token = tokens.find((t) => t.line >= line && t.text === text);
  assert.ok(token, `no token ${JSON.stringify(text)} from line ${line}`);
  return token.scopes;
}

function expectScope(tokens, text, scope, line = 1) {
  const scopes = scopesOf(tokens, text, line);
  assert.ok(scopes.includes(scope), `${JSON.stringify(text)} (line ${line}): ${scopes.join(' ')}`);
  return scopes;
}

const checks = [];
function check(name, body) {
  checks.push({ name, body });
}

check('every sample template ends outside any string or comment', (grammar) => {
  const files = fs.readdirSync(samples).filter((f) => f.endsWith('.wdt'));
  assert.ok(files.length >= 5, files.join(' '));
  for (const file of files) {
    const { state } = tokenize(grammar, fs.readFileSync(path.join(samples, file), 'utf8'));
    assert.strictEqual(state.depth, 1, `${file} ends inside a string or comment`);
  }
});

check('the scopes of a sample template', (grammar) => {
  const { tokens } = tokenize(grammar, fs.readFileSync(path.join(samples, 'entity.cs.wdt'), 'utf8'));
  expectScope(tokens, '/-', 'comment.block.wendro');
  expectScope(tokens, 'var', 'keyword.other.statement.wendro');
  expectScope(tokens, 'write', 'keyword.other.statement.wendro');
  expectScope(tokens, '// ', 'string.quoted.double.wendro');
  const preset = expectScope(tokens, 'db.tbl.name', 'variable.language.preset.wendro');
  assert.ok(!preset.includes('string.quoted.double.wendro'));
  const call = expectScope(tokens, 'compressname', 'support.function.builtin.wendro');
  assert.ok(!call.includes('string.quoted.double.wendro'));
  expectScope(tokens, 'db.fld.first;', 'keyword.other.field-move.wendro');
  expectScope(tokens, 'do until', 'keyword.control.wendro');
  expectScope(tokens, 'endif', 'keyword.control.wendro');
  expectScope(tokens, 'loop', 'keyword.control.wendro');
  expectScope(tokens, 'True', 'constant.language.boolean.wendro');
  expectScope(tokens, '&', 'keyword.operator.wendro');
  // A line of C# inside a literal is string, keywords and all.
  const text = expectScope(tokens, 'using System;', 'string.quoted.double.wendro');
  assert.ok(!text.some((s) => s.startsWith('keyword')));
});

check('a function call inside a literal is marked, since the run calls it', (grammar) => {
  const { tokens } = tokenize(grammar, 'write "x ucase(db.name)";\nwrite "write if loop";');
  const scopes = expectScope(tokens, 'ucase', 'support.function.builtin.wendro');
  assert.ok(scopes.includes('string.quoted.double.wendro'), scopes.join(' '));
  assert.deepStrictEqual(scopesOf(tokens, 'write if loop', 2), ['source.wendro', 'string.quoted.double.wendro']);
});

check('keywords need what the language needs after them', (grammar) => {
  const { tokens } = tokenize(grammar, 'Write(1);\nWRITE 1;\nlen("ab")\npadright(x, 2)');
  const plain = tokens.find((t) => t.line === 1 && t.text.startsWith('Write'));
  assert.deepStrictEqual(plain.scopes, ['source.wendro'], plain.text);
  expectScope(tokens, 'WRITE', 'keyword.other.statement.wendro', 2);
  expectScope(tokens, 'len', 'support.function.builtin.wendro', 3);
  expectScope(tokens, 'padright', 'support.function.builtin.wendro', 4);
});

check('a comment spans lines and hides statements', (grammar) => {
  const { tokens } = tokenize(grammar, '/- first\nwrite "x";\n-/ write 1;');
  expectScope(tokens, 'write "x";', 'comment.block.wendro', 2);
  expectScope(tokens, 'write', 'keyword.other.statement.wendro', 3);
});

check('the problem matcher reads the JSON lines of wendro lint', () => {
  if (!process.argv[2]) throw new Error('give the path of the wendro command');
  const wendro = path.resolve(process.argv[2]);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wendro-matcher-'));
  try {
    fs.writeFileSync(path.join(folder, 'a name.wdt'), 'write 1;\ndb.fld.next;write 2;\nwirte 3;\n');
    const run = childProcess.spawnSync(wendro, ['lint', '--messages', '-', 'a name.wdt'], {
      cwd: folder,
      encoding: 'utf8',
    });
    assert.strictEqual(run.status, 0, run.error ? run.error.message : run.stderr);
    const pattern = manifest.contributes.problemMatchers[0].pattern;
    const found = run.stdout.trim().split('\n').map((line) => {
      const m = new RegExp(pattern.regexp).exec(line);
      assert.ok(m, `the matcher does not read ${line}`);
      return [m[pattern.file], m[pattern.line], m[pattern.column], m[pattern.severity], m[pattern.message]];
    });
    assert.strictEqual(found.length, 2);
    assert.deepStrictEqual(found[0].slice(0, 4), ['a name.wdt', '2', '13', 'warning']);
    assert.ok(found[0][4].startsWith('the run skips the character'), found[0][4]);
    assert.deepStrictEqual(found[1].slice(1, 3), ['3', '1']);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

loadGrammar().then((grammar) => {
  let failed = 0;
  for (const { name, body } of checks) {
    try {
      body(grammar);
      console.log(`ok   ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL ${name}\n     ${error.message}`);
    }
  }
  process.exitCode = failed === 0 ? 0 : 1;
});
